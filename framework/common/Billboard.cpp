/*
 * Re-aims the object late in the frame from the camera's forward and the parent's heading; without
 * a camera the rotation stays as it was.
 */
#include "framework/common/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/variables/Variables.h"

namespace Kelvane::Common {

void Billboard::LateTick() {
    BaseMono::LateTick();
    Engine::Camera* camera = mainCamera ? mainCamera->Value().Get() : nullptr;
    if (!camera)
        return;
    const Engine::Vector3 cameraForward = camera->transform().forward();
    const Engine::Transform* parent = transform().parent();
    const Engine::Vector3 heading = parent ? parent->forward() : Engine::Vector3::forward();
    // Projecting the heading makes it perpendicular to the up vector `-cameraForward`, so
    // LookRotation can honour both.
    transform().SetRotation(
        Engine::Quaternion::LookRotation(Engine::Vector3::ProjectOnPlane(heading, cameraForward), -cameraForward));
}

}  // namespace Kelvane::Common
