/*
 * Rewrites the stick value in `Direction` as a camera-relative direction in place, so each call
 * needs a fresh stick value.
 */
#include "framework/input/InputJoystick.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Kelvane::Inputs {

void InputJoystick::GetInput() {
    if (Stop) {
        Direction = Engine::Vector3::zero();
        return;
    }
    Engine::Camera* camera = mainCamera.Get();
    if (!camera || Direction.sqrMagnitude() < 1e-10f)
        return;
    const Engine::Transform& view = camera->transform();
    Engine::Vector3 forward = view.forward();
    // Without its height, a tilted camera's forward still gives a full-length ground direction.
    forward.y = 0.0f;
    cameraForward = forward.normalized();
    Direction = Direction.x * view.right() + Direction.y * cameraForward;
}

}  // namespace Kelvane::Inputs
