#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Torvask {

class Door;
class Enemy;
class LaserTrap;

// One room of a map: what it holds, its centre and its bounds on the ground plane (inclusive). Id 1 is the entry
// room, the largest id the final room.
struct RoomConfig {
    float id = 0.0f;
    std::vector<Engine::Handle<Enemy>> enemies;
    // The room's doors as the win test sees them.
    std::vector<Engine::Handle<Door>> doors;
    // Asleep until the hero enters.
    std::vector<Engine::Handle<LaserTrap>> laserTraps;
    Engine::Vector3 center;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    // Extra camera height in this room.
    float offsetCamY = 5.0f;

    // Run-time.
    bool cleared = false;
    Engine::Handle<Engine::GameObject> coverObject;

    // x and z within the bounds, bounds included.
    bool Contains(const Engine::Vector3& position) const {
        return position.x >= minX && position.x <= maxX && position.z >= minZ && position.z <= maxZ;
    }
};

}  // namespace Torvask
