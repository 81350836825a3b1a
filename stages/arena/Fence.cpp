/*
 * Raises and sinks a boss fence piece by piece with tweens, and publishes the area it closes.
 * Fence finds its pieces among its children through IFenceItem, so other kinds of piece can stand
 * beside Log. Place the fence before calling Show, because the rectangle is worked out once from
 * its position at that moment. Hide ends in a despawn, driven by the first piece's completion
 * callback.
 */
#include "stages/arena/Fence.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"

namespace Torvask {

namespace {
void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}
}  // namespace

void Log::Show() {
    SetShown(shadow, false);
    Engine::GameObject* target = log.Get();
    if (!target)
        return;
    Engine::Transform& logTransform = target->transform();
    // Tweens are keyed by the transform: a sink still running would pull against the new rise.
    Engine::Tweens::Kill(&logTransform);
    Engine::Vector3 down = logTransform.localPosition();
    down.y = kDepth;
    logTransform.SetLocalPosition(down);
    // The callback holds a copy of the handle instead of `this`, and SetShown skips a shadow that
    // is gone by then.
    const Engine::Handle<Engine::GameObject> shadowHandle = shadow;
    Engine::TransformTweens::LocalMoveY(logTransform, 0.0f, kDuration).OnCompleted([shadowHandle] {
        SetShown(shadowHandle, true);
    });
}

void Log::Hide(std::function<void()> onCompleted) {
    SetShown(shadow, false);
    Engine::GameObject* target = log.Get();
    if (!target)
        return;
    Engine::Transform& logTransform = target->transform();
    // The sink starts from the log's present height, so hiding during a rise turns it round
    // without a jump.
    Engine::Tweens::Kill(&logTransform);
    Engine::TransformTweens::LocalMoveY(logTransform, kDepth, kDuration).OnCompleted([done = std::move(onCompleted)] {
        if (done)
            done();
    });
}

void Fence::Show() {
    const Engine::Vector3 at = transform().position();
    // Rect takes its low corner: a fence at x = 10, z = 20 with widthHeight (8, 6) publishes
    // corner (6, 17), width 8 and height 6.
    if (bossFenceRect)
        bossFenceRect->SetValue(
            Engine::Rect(at.x - widthHeight.x / 2, at.z - widthHeight.y / 2, widthHeight.x, widthHeight.y));
    std::vector<IFenceItem*> pieces;
    gameObject().GetComponentsInChildren(pieces, false);
    for (IFenceItem* piece : pieces)
        piece->Show();
}

void Fence::Hide() {
    std::vector<IFenceItem*> pieces;
    gameObject().GetComponentsInChildren(pieces, false);
    // The despawn may run after the sink, so it looks the fence up again through a handle and
    // skips one that is gone or already inactive.
    const Engine::Handle<Engine::GameObject> self(&gameObject());
    Kelvane::Pooling::Pools* pool = pools;
    auto despawn = [self, pool] {
        Engine::GameObject* fence = self.Get();
        if (fence && pool && fence->activeSelf())
            pool->Despawn(*fence);
    };
    // A fence without pieces has nothing to wait for.
    if (pieces.empty()) {
        despawn();
        return;
    }
    // Only the first piece carries the callback, so the fence is despawned once; the others get an
    // empty function, which Log::Hide checks for.
    for (size_t i = 0; i < pieces.size(); ++i)
        pieces[i]->Hide(i == 0 ? std::function<void()>(despawn) : std::function<void()>());
}

void Log::Reflect(Engine::Registry& registry) {
    registry.Class<Log, Kelvane::Core::BaseMono>("Torvask::Log").Field("shadow", &Log::shadow).Field("log", &Log::log);
}

void Fence::Reflect(Engine::Registry& registry) {
    registry.Class<Fence, Kelvane::Core::BaseMono>("Torvask::Fence")
        .Field("size", &Fence::size)
        .Field("widthHeight", &Fence::widthHeight)
        .Field("bossFenceRect", &Fence::bossFenceRect);
}

}  // namespace Torvask
