#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class DropItem;

enum class DropType {
    All = 0,     // every entry drops
    Random = 1,  // one entry, chosen by weight
};

// One entry of a loot table: `count` items of one template.
struct EnemyDropConfig {
    DropItem* prefab = nullptr;
    int count = 1;
    int weight = 1;
};

// A loot table, dropped where an enemy (or a barrel) breaks, and a room's drop carried by its last living enemy.
// Items come from the pool and jump to spots within 3 units of the drop point.
class EnemyDrop : public Kelvane::Core::BaseSO {
public:
    DropType dropType = DropType::All;
    // The items fly to the hero by themselves once they land.
    bool autoPick = false;
    std::vector<EnemyDropConfig> drops;

    // All: every entry's items in order; Random: one entry's, drawn by weight (nothing from an empty table). Any
    // other type throws std::out_of_range.
    void Spawn(const Engine::Vector3& pos) const;
    // One item of the template, dropped at `pos`. `center` is not read.
    void Drop(const DropItem* prefab, const Engine::Vector3& pos, bool center = false) const;
    // Whether picking these items up opens a popup of its own (a skill, a blueprint, a weapon chest, the map, a
    // capsule with skills): only then does the room wait for a popup to close before its doors open.
    bool OpensPopup() const;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
