#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Camera;
class Registry;
}  // namespace Engine

namespace Torvask {

class CameraConfig;

// Places the minimap's orthographic camera over the whole stage from the camera configuration the stage map has
// filled, so it must initialise after the map is bound to its stage.
class CameraController : public Kelvane::Core::BaseMono {
public:
    CameraConfig* config = nullptr;
    Engine::Handle<Engine::Camera> mapCamera;

    void Initialize() override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
