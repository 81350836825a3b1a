#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Camera;
}

namespace Kelvane::Utils {

// Keeps a camera's horizontal view within the views it has at two reference aspect ratios: never narrower than at
// the minimum reference, never wider than at the maximum one. Works from the camera's values at set-up.
class CameraExtra : public Core::BaseMono {
public:
    bool keepMinHorizontalFov = false;
    Engine::Vector2 minReferenceAspect;  // width, height
    bool keepMaxHorizontalFov = false;
    Engine::Vector2 maxReferenceAspect;

    // Finds the camera on its own object, sets up and applies.
    void Initialize() override;
    // Keeps the camera and records its field of view and orthographic size; later calls do nothing.
    void Setup(Engine::Camera& camera);
    // The minimum rule when asked, then the maximum rule when asked.
    void Apply();
    void KeepMinHorizontalFov();
    void KeepMaxHorizontalFov();
    // With `min`, widens the view when the camera is narrower than `refAspect`; otherwise narrows it when the
    // camera is wider.
    void KeepHorizontalFov(float refAspect, bool min);

    // Fields of view in degrees.
    static float VFov2HFov(float vfov, float aspect);
    static float HFov2VFov(float hfov, float aspect);

    float originalFov = 0.0f;
    float originalOrthoSize = 0.0f;

private:
    Engine::Handle<Engine::Camera> cam;
    bool setup = false;
};

}  // namespace Kelvane::Utils
