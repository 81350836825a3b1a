/*
 * Places the minimap camera from the position and orthographic size in the configuration. Both are
 * read once, in Initialize, so they must be written before it runs; without a camera or a
 * configuration nothing is moved.
 */
#include "stages/minimap/CameraController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "stages/camera/CameraConfig.h"

namespace Torvask {

void CameraController::Initialize() {
    BaseMono::Initialize();
    Engine::Camera* camera = mapCamera.Get();
    if (!camera || !config)
        return;
    camera->transform().SetLocalPosition(config->mapCamPos);
    camera->SetOrthographicSize(config->mapCamSize);
}

void CameraController::Reflect(Engine::Registry& registry) {
    registry.Class<CameraController, Kelvane::Core::BaseMono>("Torvask::CameraController")
        .Field("config", &CameraController::config)
        .Field("mapCamera", &CameraController::mapCamera);
}

}  // namespace Torvask
