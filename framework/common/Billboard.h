#pragma once

#include "framework/core/BaseMono.h"

namespace Kelvane::Variables {
class CameraVariable;
}

namespace Kelvane::Common {

// After every frame's updates (late tick): lies face-up towards the camera of `mainCamera`, its up opposite to the
// camera's forward, keeping its parent's heading (the parent's forward projected across the camera's forward).
class Billboard : public Core::BaseMono {
public:
    Variables::CameraVariable* mainCamera = nullptr;

    void LateTick() override;
};

}  // namespace Kelvane::Common
