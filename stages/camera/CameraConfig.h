#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseSO.h"
#include "framework/variables/BaseVariable.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// Where the game camera may go: bounds on the ground plane (x, then z), its height and field of view, the spawn
// bounds of the arena and the minimap camera's place. The stage map rewrites the bounds for every room it enters.
class CameraConfig : public Kelvane::Core::BaseSO {
public:
    // Clamp z (horizontal) and x (vertical).
    bool horizontal = false;
    bool vertical = false;
    // Ground-plane points: x, then z.
    Engine::Vector2 min;
    Engine::Vector2 max;
    float height = 0.0f;
    float fov = 60.0f;
    Engine::Vector2 minSpawn;
    Engine::Vector2 maxSpawn;
    // Slack added to the z bounds on both sides.
    float offsetZ = 12.0f;
    Engine::Vector3 mapCamPos;
    float mapCamSize = 0.0f;

    // (x, height, z) with x kept within [min.x, max.x] when vertical and z within the z bounds widened by offsetZ
    // when horizontal.
    Engine::Vector3 ClampPosition(const Engine::Vector3& pos) const;
    // The point kept within the spawn bounds (x when vertical, z when horizontal); its height is kept.
    Engine::Vector3 ClampSpawnPosition(const Engine::Vector3& pos) const;
    // x to 0 when vertical, z to 0 when horizontal.
    Engine::Vector3 ClampPositionBoss(const Engine::Vector3& pos) const;

    static void Reflect(Engine::Registry& registry);
};

// The camera configuration in force: authored to be the very asset the stage map fits (or the arena's).
class CameraConfigVariable : public Kelvane::Variables::BaseVariable<CameraConfig*> {};

}  // namespace Torvask
