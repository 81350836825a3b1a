/*
 * Limits positions to the current room's bounds, with separate rules for the camera, for spawns
 * and for boss fights. The two flags choose the axes in all three clamps: `vertical` acts on x and
 * `horizontal` on z, and an axis whose flag is off passes through. The bounds are Vector2, so
 * their y is compared with world z.
 */
#include "stages/camera/CameraConfig.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

using Engine::Mathf;

Engine::Vector3 CameraConfig::ClampPosition(const Engine::Vector3& pos) const {
    // The incoming height is dropped: the camera stays at `height` however high its target is.
    Engine::Vector3 clamped(pos.x, height, pos.z);
    if (vertical)
        clamped.x = Mathf::Clamp(pos.x, min.x, max.x);
    // Only z gets the slack: bounds of -20 to 20 with an offsetZ of 12 let the camera go from -32
    // to 32.
    if (horizontal)
        clamped.z = Mathf::Clamp(pos.z, min.y - offsetZ, max.y + offsetZ);
    return clamped;
}

Engine::Vector3 CameraConfig::ClampSpawnPosition(const Engine::Vector3& pos) const {
    Engine::Vector3 clamped = pos;
    if (vertical)
        clamped.x = Mathf::Clamp(pos.x, minSpawn.x, maxSpawn.x);
    if (horizontal)
        clamped.z = Mathf::Clamp(pos.z, minSpawn.y, maxSpawn.y);
    return clamped;
}

Engine::Vector3 CameraConfig::ClampPositionBoss(const Engine::Vector3& pos) const {
    Engine::Vector3 clamped = pos;
    // A limited axis goes to the world's centre line instead of being clamped to a range.
    if (vertical)
        clamped.x = 0.0f;
    if (horizontal)
        clamped.z = 0.0f;
    return clamped;
}

void CameraConfig::Reflect(Engine::Registry& registry) {
    registry.Class<CameraConfig, Kelvane::Core::BaseSO>("Torvask::CameraConfig")
        .Field("horizontal", &CameraConfig::horizontal)
        .Field("vertical", &CameraConfig::vertical)
        .Field("min", &CameraConfig::min)
        .Field("max", &CameraConfig::max)
        .Field("height", &CameraConfig::height)
        .Field("fov", &CameraConfig::fov)
        .Field("minSpawn", &CameraConfig::minSpawn)
        .Field("maxSpawn", &CameraConfig::maxSpawn)
        .Field("offsetZ", &CameraConfig::offsetZ)
        .Field("mapCamPos", &CameraConfig::mapCamPos)
        .Field("mapCamSize", &CameraConfig::mapCamSize);
    registry.Class<CameraConfigVariable, Kelvane::Core::BaseSO>("Torvask::CameraConfigVariable")
        .Field("isRaiseEvent", &CameraConfigVariable::isRaiseEvent)
        .Field("initializeValue", &CameraConfigVariable::initializeValue);
}

}  // namespace Torvask
