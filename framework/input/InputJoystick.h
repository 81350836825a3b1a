#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Camera;
}

namespace Kelvane::Inputs {

// Turns a stick value (x, y of Direction) into a world direction relative to the camera, flat on the ground.
class InputJoystick : public Core::BaseMono {
public:
    Engine::Vector3 Direction;
    bool Stop = false;
    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Vector3 cameraForward;

    void GetInput();
};

}  // namespace Kelvane::Inputs
