/*
 * Spawns a random pooled item at a random point of the published fence rectangle at a steady
 * interval. Show and Hide only flip `canDrop` and set the clock; Tick does the work. The rectangle
 * is read at each drop, so it has to be published before the first one is due.
 */
#include "stages/arena/FenceDropper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/reflect/Registry.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"

namespace Torvask {

void FenceDropper::Show() {
    canDrop = true;
    // Counting from now makes the first drop wait a full interval instead of coming at once.
    lastTimeDrop = Engine::Time::time();
}

void FenceDropper::Hide() {
    canDrop = false;
}

void FenceDropper::Tick() {
    BaseMono::Tick();
    const float now = Engine::Time::time();
    if (!canDrop || dropItems.empty() || now - lastTimeDrop <= dropInterval)
        return;
    // The clock restarts before the item is checked, so an empty entry uses up its turn, and a
    // long frame gives one drop, not several to catch up.
    lastTimeDrop = now;
    const FenceDropperItem* item =
        dropItems[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(dropItems.size())))];
    if (!item || !pools)
        return;
    FenceDropperItem* dropped = pools->Spawn(*item);
    if (!dropped)
        return;
    dropped->transform().SetPosition(GetPosition());
    // Called after placement, so an item's Drop can rely on its position.
    dropped->Drop();
}

Engine::Vector3 FenceDropper::GetPosition() const {
    const Engine::Rect rect = bossFenceRect ? bossFenceRect->Value() : Engine::Rect();
    const Engine::Vector2 centre = rect.center();
    // 0.4 of the size to either side of the centre: a rectangle from x = 0 to 10 gives 1 to 9,
    // which keeps items off the fence itself.
    return {Engine::Random::Range(centre.x - 0.4f * rect.width, centre.x + 0.4f * rect.width), 0,
            Engine::Random::Range(centre.y - 0.4f * rect.height, centre.y + 0.4f * rect.height)};
}

void FenceDropperItem::Reflect(Engine::Registry& registry) {
    registry.Class<FenceDropperItem, Kelvane::Core::BaseMono>("Torvask::FenceDropperItem");
}

void FenceDropper::Reflect(Engine::Registry& registry) {
    registry.Class<FenceDropper, Kelvane::Core::BaseMono>("Torvask::FenceDropper")
        .Field("bossFenceRect", &FenceDropper::bossFenceRect)
        .Field("dropInterval", &FenceDropper::dropInterval)
        .Field("dropItems", &FenceDropper::dropItems);
}

}  // namespace Torvask
