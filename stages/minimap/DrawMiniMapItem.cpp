/*
 * Turns room data into icon objects under the painter and remembers them by handle, so that a
 * later call can replace them. Draw clears the old icons, finds the highest room id, asks RoomIcon
 * for a template per room and has Spawn copy it; DrawCircle uses Spawn too. The player marker
 * takes its own path: it is made on demand and then only moved, so Draw leaves it alone.
 */
#include "stages/minimap/DrawMiniMapItem.h"

#include <algorithm>

#include "combat/characters/Enemy.h"
#include "combat/drops/DropItem.h"
#include "combat/drops/EnemyDrop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "stages/levels/Level.h"

namespace Torvask {

namespace {
Engine::Vector3 Raised(const Engine::Vector3& position) {
    return {position.x, DrawMiniMapItem::kIconHeight, position.z};
}
}  // namespace

void DrawMiniMapItem::Draw(const std::vector<RoomConfig>& roomConfigs, const Level& level) {
    for (const auto& icon : icons_) {
        if (Engine::GameObject* object = icon.Get())
            Engine::Destroy(object);
    }
    icons_.clear();
    // The highest id must be known before an icon is picked, hence two passes: with ids 1, 2 and
    // 3, room 3 is the final one.
    float finalRoomId = 0.0f;
    for (const RoomConfig& room : roomConfigs)
        finalRoomId = std::max(finalRoomId, room.id);
    for (const RoomConfig& room : roomConfigs) {
        if (const Engine::GameObject* icon = RoomIcon(room, level, finalRoomId))
            icons_.emplace_back(Spawn(icon, room.center));
    }
}

const Engine::GameObject* DrawMiniMapItem::RoomIcon(const RoomConfig& room, const Level& level,
                                                    float finalRoomId) const {
    if (room.id == finalRoomId) {
        // One boss among the enemies is enough; empty handles are passed over, so a final room
        // without enemies gets the lastRoom icon.
        const bool bossRoom = std::any_of(room.enemies.begin(), room.enemies.end(),
                                          [](const Engine::Handle<Enemy>& enemy) { return enemy && enemy->IsBoss(); });
        return bossRoom ? boss : lastRoom;
    }
    const EnemyDrop* drop = level.GetDropItem(room.id);
    // The first entry alone decides: a skill followed by a weapon chest shows the skill icon.
    if (!drop || drop->drops.empty() || !drop->drops.front().prefab)
        return nullptr;
    switch (drop->drops.front().prefab->type) {
        case DropItemType::Skill:
            return newSkill;
        case DropItemType::WeaponChest:
            return weaponChest;
        case DropItemType::WeaponBlueprint:
            return weaponBlueprint;
        default:
            return nullptr;
    }
}

Engine::GameObject* DrawMiniMapItem::Spawn(const Engine::GameObject* icon, const Engine::Vector3& position) {
    if (!icon)
        return nullptr;
    Engine::GameObject* made = Engine::Instantiate(*icon, &transform());
    made->transform().SetPosition(Raised(position));
    return made;
}

void DrawMiniMapItem::DrawPlayer(const RoomConfig& room) {
    // The marker is created only while the handle is empty; with neither a marker nor a template
    // nothing happens.
    if (!playerMarker_ && player)
        playerMarker_ = Engine::Handle<Engine::GameObject>(Engine::Instantiate(*player));
    if (Engine::GameObject* marker = playerMarker_.Get())
        marker->transform().SetPosition(Raised(room.center));
}

void DrawMiniMapItem::DrawCircle(const Engine::Vector3& position) {
    // The old circle goes first because the handle is overwritten below and would no longer lead
    // to it.
    if (Engine::GameObject* old = circle_.Get())
        Engine::Destroy(old);
    circle_ = Engine::Handle<Engine::GameObject>(Spawn(circle, position));
}

void DrawMiniMapItem::Reflect(Engine::Registry& registry) {
    registry.Class<DrawMiniMapItem, Engine::Behaviour>("Torvask::DrawMiniMapItem")
        .Field("weaponBlueprint", &DrawMiniMapItem::weaponBlueprint)
        .Field("newSkill", &DrawMiniMapItem::newSkill)
        .Field("weaponChest", &DrawMiniMapItem::weaponChest)
        .Field("player", &DrawMiniMapItem::player)
        .Field("boss", &DrawMiniMapItem::boss)
        .Field("lastRoom", &DrawMiniMapItem::lastRoom)
        .Field("circle", &DrawMiniMapItem::circle);
}

}  // namespace Torvask
