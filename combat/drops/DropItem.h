#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "framework/collections/BaseCollection.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class DropItemCollection;
class Skill;

enum class DropItemType {
    Exp = 0,
    Gold = 1,
    Food = 2,
    Magnet = 3,
    Bomb = 4,
    ChestWood = 5,
    Diamond = 6,
    Spin = 7,
    ChestGold = 8,
    ChestRare = 9,
    Skill = 10,
    WeaponBlueprint = 11,
    WeaponChest = 12,
    Map = 13,
    Capsule = 14,
};

// One item on the ground. It jumps from where it was dropped to a spot nearby; once the hero comes near it is pushed
// a little way out, away from the hero, then flies into the hero (the drop manager moves it). A magnet pull, or an
// item that picks itself up on landing, skips the push. An item placed in a scene rather than spawned from the pool
// initialises itself and is destroyed when collected.
class DropItem : public Kelvane::Core::BaseMono {
public:
    static constexpr float kJumpHeight = 5.0f;
    static constexpr float kJumpDuration = 1.0f;  // game time
    // Landing spots lie within this distance of the drop point, and this far short of a wall in the way.
    static constexpr float kLandingSpread = 3.0f;
    static constexpr float kWallMargin = 2.0f;
    static constexpr float kLandingHeight = 0.1f;
    static constexpr float kPushOut = 2.0f;
    static constexpr float kPushSpeed = 20.0f;  // units per second
    static constexpr float kFlySpeed = 80.0f;
    // The pick-up reach of the drop manager (the hero's own reach is its magnet), and how near counts as arrived.
    static constexpr float kMagnetRange = 1.5f;
    static constexpr float kArrival = 0.1f;

    DropItemCollection* dropItemCollection = nullptr;
    DropItemType type = DropItemType::Exp;
    // Placed in the scene: initialises itself on waking and is destroyed, not despawned, when collected.
    bool seflInitialize = false;
    // Copied into the job record; the item never sets it.
    bool reachPlayerPosition = false;

    // Run-time: flies in by itself once landed; collection has started; the out-push is done or skipped.
    bool AutoPick = false;
    bool PickedUp = false;
    bool MovedOut = false;
    Engine::Vector3 posOut;

    // One item's state for a tick of the drop manager's job: read from the item on the main thread, advanced on a
    // worker thread without touching anything else, written back on the main thread.
    struct Data {
        bool pickedUp = false;
        bool movedOut = false;
        Engine::Vector3 position;
        Engine::Vector3 playerPosition;
        Engine::Vector3 posOut;
        float deltaTime = 0.0f;
        bool reachPlayerPosition = false;
        float magnetRange = 0.0f;

        Data() = default;
        Data(const DropItem& item, const Engine::Vector3& playerPosition, float magnetRange, float deltaTime);
        // Lying: picked up once within the magnet range (on x and z); pushed out: towards posOut; flying in: towards
        // the hero, arriving within 0.1.
        void Tick();
    };

    void Awake() override;
    // Fresh state, and into the collection.
    void Initialize() override;
    // Out of the collection (back to the pool).
    void CleanUp() override;
    // An item destroyed without being collected leaves the collection too (it outlives scenes).
    void OnDestroy() override;

    // Starts the collection once: with `magnet` it flies straight in, otherwise it is first pushed 2 units away from
    // `playerPosition`. The landing jump stops where it is.
    void OnPickup(bool magnet, const Engine::Vector3& playerPosition);
    // The landing jump towards `targetPos` on the ground, stopping 2 units short of a wall in the way.
    void Jump(const Engine::Vector3& targetPos);

    // Also registers the item kinds, the capsule and the collection.
    static void Reflect(Engine::Registry& registry);
};

// An item that offers its own fixed list of skills when collected.
class CapsuleDropItem : public DropItem {
public:
    std::vector<Skill*> skills;
};

// The live drop items of the scene.
class DropItemCollection : public Kelvane::Collections::BaseCollection<Engine::Handle<DropItem>> {};

}  // namespace Torvask
