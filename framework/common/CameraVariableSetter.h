/*
 * Declares a component that passes a camera handle to a shared variable, from which components
 * such as Billboard read it late in each frame.
 */
#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Camera;
}

namespace Kelvane::Variables {
class CameraVariable;
}

namespace Kelvane::Common {

// Publishes `camera` through `variable` at initialisation.
class CameraVariableSetter : public Core::BaseMono {
public:
    Variables::CameraVariable* variable = nullptr;
    Engine::Handle<Engine::Camera> camera;

    void Initialize() override;
};

}  // namespace Kelvane::Common
