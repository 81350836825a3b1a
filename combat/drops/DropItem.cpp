/*
 * Takes a drop item from its landing jump through lying, being pushed out and flying to the hero.
 * The flags PickedUp and MovedOut say which stage it is in. Data::Tick advances a copy of that
 * state, and OnPickup starts the collection and fixes the point the push heads for. Initialize
 * must run before an item is used, since it resets the flags and enters the item in the shared
 * collection.
 */
#include "combat/drops/DropItem.h"

#include "combat/skills/Skill.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/utils/SimpleMath.h"

namespace Torvask {

using Kelvane::Utils::SimpleMath;

namespace {
// Offsets no longer than this have no usable direction; a zero vector is used instead of dividing
// by almost nothing.
constexpr float kNoDistance = 0.00001f;
}  // namespace

DropItem::Data::Data(const DropItem& item, const Engine::Vector3& playerPosition_, float magnetRange_, float deltaTime_)
    : pickedUp(item.PickedUp),
      movedOut(item.MovedOut),
      position(item.transform().position()),
      playerPosition(playerPosition_),
      posOut(item.posOut),
      deltaTime(deltaTime_),
      reachPlayerPosition(item.reachPlayerPosition),
      magnetRange(magnetRange_) {}

// Advances one stage at most per call. With a tick of 0.02 s the push covers 0.4 units, so the 2
// units out take about five ticks, and the flight then covers up to 1.6 units a tick.
void DropItem::Data::Tick() {
    if (!pickedUp) {
        pickedUp = SimpleMath::InRange(position, playerPosition, magnetRange);
        // The item must not move yet: posOut in this record predates the pick-up and is set only
        // when OnPickup runs on the item. The next record carries the right point.
        return;
    }
    if (!movedOut) {
        position = Engine::Vector3::MoveTowards(position, posOut, kPushSpeed * deltaTime);
        if (SimpleMath::InRange(position, posOut, kArrival))
            movedOut = true;
        return;
    }
    // playerPosition is taken afresh for each record, so the flight follows a moving hero.
    position = Engine::Vector3::MoveTowards(position, playerPosition, kFlySpeed * deltaTime);
    if (SimpleMath::InRange(position, playerPosition, kArrival))
        reachPlayerPosition = true;
}

void DropItem::Awake() {
    // Other items stay out of the collection until something else calls Initialize.
    if (seflInitialize)
        Initialize();
}

void DropItem::Initialize() {
    BaseMono::Initialize();
    AutoPick = false;
    PickedUp = false;
    MovedOut = false;
    const Engine::Handle<DropItem> self(this);
    // The check keeps a repeated Initialize from listing the item twice, which would give it two
    // records in one tick.
    if (dropItemCollection && !dropItemCollection->Contains(self))
        dropItemCollection->Add(self);
}

void DropItem::CleanUp() {
    BaseMono::CleanUp();
    if (dropItemCollection)
        dropItemCollection->Remove(Engine::Handle<DropItem>(this));
}

void DropItem::OnDestroy() {
    if (dropItemCollection)
        dropItemCollection->Remove(Engine::Handle<DropItem>(this));
}

void DropItem::OnPickup(bool magnet, const Engine::Vector3& playerPosition) {
    // The first call decides the route: a magnet pull arriving during the push does not cut it
    // short.
    if (PickedUp)
        return;
    PickedUp = true;
    // With a magnet the push counts as done, so posOut is not needed and keeps its old value.
    MovedOut = magnet;
    if (!magnet) {
        const Engine::Vector3 away = transform().position() - playerPosition;
        const Engine::Vector3 direction = away.magnitude() > kNoDistance ? away.normalized() : Engine::Vector3::zero();
        // With the hero at x = 0 and the item at x = 1 on the same line and height, posOut is x =
        // 3. An item exactly on the hero gets its own position, and the push ends on the next
        // tick.
        posOut = transform().position() + direction * kPushOut;
    }
    // Jump tags its tween with this item, which is how it is found here. Left running, it would go
    // on moving the item against the collection.
    Engine::Tweens::Kill(this);
}

void DropItem::Jump(const Engine::Vector3& targetPos) {
    const Engine::Vector3 from = transform().position();
    const Engine::Vector3 flat(targetPos.x - from.x, 0.0f, targetPos.z - from.z);
    const float distance = flat.magnitude();
    const Engine::Vector3 direction = distance > kNoDistance ? flat / distance : Engine::Vector3::zero();
    Engine::Vector3 landing(targetPos.x, kLandingHeight, targetPos.z);
    Engine::RaycastHit hit;
    // The ray is only as long as the jump, so walls beyond the target do not matter. For a target
    // 3 units away and a wall at 2.5, the item lands 0.5 units from its start.
    if (Engine::Physics::Raycast({from.x, kLandingHeight, from.z}, direction, hit, distance))
        landing = hit.point - direction * kWallMargin;
    Engine::TransformTweens::Jump(transform(), landing, kJumpHeight, 1, kJumpDuration)
        .SetTarget(this)
        .OnCompleted([this] {
            // AutoPick is read on landing, so it may be set while the item is in the air. The zero
            // position is a filler, as a magnet pick-up does not use it.
            if (AutoPick)
                OnPickup(true, Engine::Vector3::zero());
        });
}

void DropItem::Reflect(Engine::Registry& registry) {
    registry.Enum<DropItemType>("Torvask::DropItemType", {{"Exp", DropItemType::Exp},
                                                          {"Gold", DropItemType::Gold},
                                                          {"Food", DropItemType::Food},
                                                          {"Magnet", DropItemType::Magnet},
                                                          {"Bomb", DropItemType::Bomb},
                                                          {"ChestWood", DropItemType::ChestWood},
                                                          {"Diamond", DropItemType::Diamond},
                                                          {"Spin", DropItemType::Spin},
                                                          {"ChestGold", DropItemType::ChestGold},
                                                          {"ChestRare", DropItemType::ChestRare},
                                                          {"Skill", DropItemType::Skill},
                                                          {"WeaponBlueprint", DropItemType::WeaponBlueprint},
                                                          {"WeaponChest", DropItemType::WeaponChest},
                                                          {"Map", DropItemType::Map},
                                                          {"Capsule", DropItemType::Capsule}});
    registry.Class<DropItemCollection, Kelvane::Core::BaseSO>("Torvask::DropItemCollection");
    registry.Class<DropItem, Kelvane::Core::BaseMono>("Torvask::DropItem")
        .Field("dropItemCollection", &DropItem::dropItemCollection)
        .Field("type", &DropItem::type)
        .Field("seflInitialize", &DropItem::seflInitialize)
        .Field("reachPlayerPosition", &DropItem::reachPlayerPosition);
    registry.Class<CapsuleDropItem, DropItem>("Torvask::CapsuleDropItem").Field("skills", &CapsuleDropItem::skills);
}

}  // namespace Torvask
