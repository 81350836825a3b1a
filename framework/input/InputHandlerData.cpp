/*
 * Projects the tracked finger's screen point into the world through the main camera, with zero as
 * the fallback.
 */
#include "framework/input/InputHandlerData.h"

#include "engine/render/Camera.h"

namespace Kelvane::Inputs {

Engine::Vector3 InputHandlerData::GetWorldPosition(float distance) const {
    Engine::Camera* camera = Engine::Camera::main();
    if (!Finger || !camera)
        return Engine::Vector3::zero();
    return camera->ScreenToWorldPoint({Finger->screenPosition.x, Finger->screenPosition.y, distance});
}

}  // namespace Kelvane::Inputs
