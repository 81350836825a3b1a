/*
 * Turns one request into a coroutine that spawns pooled coins under the canvas scaler above rect
 * and waits until all are counted as arrived. A coin runs two tweens in a row: a short scatter
 * around the start point, then a delayed flight whose end point is worked out again at each step.
 * The coroutine and the tween callbacks share a counter on the heap, and flyCoins records the
 * coins that are out so that DoDisable can send them back.
 */
#include "framework/ui/FlyCoinTarget.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/debug/Quodrik.h"
#include "framework/pooling/Pools.h"

namespace Kelvane::UI {

namespace {
constexpr float kScatterRadius = 200.0f;
constexpr float kScatterTime = 0.3f;

Engine::Vector2 Flat(const Engine::Vector3& v) {
    return {v.x, v.y};
}
}  // namespace

void FlyCoinTarget::FlyCoin(const Events::FlyCoinData& data) {
    StartCoroutine(Burst(data));
}

void FlyCoinTarget::DoDisable() {
    BaseMono::DoDisable();
    // The scatter and the flight tweens both have this object as target, so one call ends them
    // before their coins go back to the pool.
    Engine::Tweens::Kill(this);
    // The list is moved to a local one first, so flyCoins is already empty while the coins are
    // being returned.
    auto coins = std::move(flyCoins);
    flyCoins.clear();
    for (const auto& entry : coins) {
        if (Engine::GameObject* coin = entry.Get())
            Return(*coin);
    }
}

void FlyCoinTarget::Return(Engine::GameObject& coin) {
    // A coin that a scene change already sent back waits in the pool; returning it again would be a misuse.
    if (!pools || pools->Contains(coin) || !coin.activeSelf())
        return;
    pools->Despawn(coin);
}

// The request is taken by value because the coroutine goes on after FlyCoin has returned, when the
// caller's data may be gone.
Engine::Coroutine FlyCoinTarget::Burst(Events::FlyCoinData data) {
    co_await Engine::WaitForEndOfFrame();
    Engine::RectTransform* target = rect.Get();
    auto* scaler = target ? target->GetComponentInParent<Engine::CanvasScaler>() : nullptr;
    if (!scaler || !flyCoinPrefab || !pools) {
        // An authoring fault shows no coins but does not hold up the requester, who usually adds the gold at the end.
        DebugUtils::Quodrik::LogErrorFormat("FlyCoinTarget {0} flies no coins: {1}", name(),
                                            !scaler          ? "its rect has no canvas scaler above it"
                                            : !flyCoinPrefab ? "it has no coin template"
                                                             : "it has no pools");
        if (data.OnCompleted)
            data.OnCompleted();
        co_return;
    }
    Engine::Transform* container = &scaler->transform();
    const Engine::Vector3 start = container->InverseTransformPoint({data.Position.x, data.Position.y, 0.0f});

    const int count = Engine::Random::Range(5, 10);
    auto arrived = std::make_shared<int>(0);
    for (int i = 0; i < count; ++i) {
        // A spawn can fail (the pool logs why); a coin without a rectangle cannot fly. Either counts as arrived.
        Engine::GameObject* coin = pools->Spawn(*flyCoinPrefab, container, true);
        auto* coinRect = coin ? dynamic_cast<Engine::RectTransform*>(&coin->transform()) : nullptr;
        if (!coinRect) {
            if (coin)
                Return(*coin);
            ++*arrived;
            continue;
        }
        flyCoins.emplace_back(coin);
        coinRect->SetLocalScale(Engine::Vector3::one());
        coinRect->SetAnchoredPosition(Flat(start));
        Engine::Vector3 local = coinRect->localPosition();
        local.z = 0.0f;
        coinRect->SetLocalPosition(local);

        // Together with the scatter of 0.3, a coin arrives between about 1.1 (0.3 + 0.3 + 0.5) and
        // 2.0 (0.3 + 0.7 + 1.0) after its spawn.
        const float delay = Engine::Random::Range(0.3f, 0.7f);
        const float flight = Engine::Random::Range(0.5f, 1.0f);
        const Engine::Vector2 scatter = Flat(start) + Engine::Random::insideUnitCircle() * kScatterRadius;
        Engine::Handle<Engine::GameObject> coinHandle(coin);
        Engine::Handle<Engine::Transform> space(container);
        Engine::TransformTweens::AnchorPos(*coinRect, scatter, kScatterTime)
            .SetEase(Engine::Ease::OutQuad)
            .SetTarget(this)
            .OnCompleted([this, coinRect, coinHandle, space, delay, flight, arrived] {
                const Engine::Vector3 from = {coinRect->anchoredPosition().x, coinRect->anchoredPosition().y, 0.0f};
                auto progress = std::make_shared<float>(0.0f);
                // The tween drives a plain number from 0 to 1, not a position, so the goal can
                // move during the flight. InQuad squares the time: halfway through, the value is
                // 0.25, and a coin going from x 100 to x 500 is at x 200.
                Engine::Tweens::To<float>(
                    *coinRect, [progress] { return *progress; },
                    [this, coinRect, space, from, progress](const float& value) {
                        *progress = value;
                        Engine::RectTransform* goal = rect.Get();
                        if (!goal || !space)
                            return;
                        const auto corners = goal->GetWorldCorners();
                        // Corners 0 and 2 are opposite, so their average is the centre of the
                        // rect: (0, 0) and (4, 2) give (2, 1).
                        const Engine::Vector3 centre = space->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
                        coinRect->SetAnchoredPosition(Flat(Engine::Vector3::Lerp(from, centre, value)));
                    },
                    1.0f, flight)
                    .SetEase(Engine::Ease::InQuad)
                    .SetDelay(delay)
                    .SetTarget(this)
                    .OnCompleted([this, coinHandle, arrived] {
                        std::erase(flyCoins, coinHandle);
                        if (Engine::GameObject* arrivedCoin = coinHandle.Get())
                            Return(*arrivedCoin);
                        ++*arrived;
                    });
            });
    }
    // A named wait: the compiler mishandles temporaries that own memory inside a co_await expression.
    auto allArrived = Engine::WaitUntil([arrived, count] { return *arrived >= count; });
    // With a count of 7 and two failed spawns, arrived is 2 after the loop and the five flights
    // bring it to 7. If every spawn fails, the condition already holds here.
    co_await allArrived;
    if (data.OnCompleted)
        data.OnCompleted();
}

}  // namespace Kelvane::UI
