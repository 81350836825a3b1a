#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "stages/map/RoomConfig.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine

namespace Torvask {

class Level;

// Paints the minimap's icons at height 10: what each room holds (the boss or the last room for the final room, the
// kind of the room's drop for the others), the hero's room and the entry room's circle.
class DrawMiniMapItem : public Engine::Behaviour {
public:
    static constexpr float kIconHeight = 10.0f;

    Engine::GameObject* weaponBlueprint = nullptr;
    Engine::GameObject* newSkill = nullptr;
    Engine::GameObject* weaponChest = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::GameObject* boss = nullptr;
    Engine::GameObject* lastRoom = nullptr;
    Engine::GameObject* circle = nullptr;

    // One icon per room that holds something; room icons of an earlier call are removed first. A drop claimed for
    // good shows none.
    void Draw(const std::vector<RoomConfig>& roomConfigs, const Level& level);
    // The icon as a child of the painter at (x, 10, z) of the position.
    Engine::GameObject* Spawn(const Engine::GameObject* icon, const Engine::Vector3& position);
    // The hero's marker (made at the first call, not parented) moved to the room's centre.
    void DrawPlayer(const RoomConfig& room);
    // The entry room's circle (an earlier one is removed).
    void DrawCircle(const Engine::Vector3& position);

    Engine::GameObject* PlayerMarker() const { return playerMarker_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    const Engine::GameObject* RoomIcon(const RoomConfig& room, const Level& level, float finalRoomId) const;

    Engine::Handle<Engine::GameObject> playerMarker_;
    Engine::Handle<Engine::GameObject> circle_;
    std::vector<Engine::Handle<Engine::GameObject>> icons_;
};

}  // namespace Torvask
