/*
 * Changes a camera's vertical field of view or orthographic size to hold its horizontal view to
 * reference aspect ratios. Setup records the starting values before the first change, and
 * adjustments are computed from those, so repeated Apply calls do not accumulate.
 */
#include "framework/utils/CameraExtra.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace Kelvane::Utils {

void CameraExtra::Initialize() {
    BaseMono::Initialize();
    if (Engine::Camera* camera = GetComponent<Engine::Camera>())
        Setup(*camera);
    Apply();
}

void CameraExtra::Setup(Engine::Camera& camera) {
    // Recording again would take already adjusted values for the originals.
    if (setup)
        return;
    setup = true;
    cam = &camera;
    originalFov = camera.fieldOfView();
    originalOrthoSize = camera.orthographicSize();
}

void CameraExtra::Apply() {
    if (keepMinHorizontalFov)
        KeepMinHorizontalFov();
    if (keepMaxHorizontalFov)
        KeepMaxHorizontalFov();
}

void CameraExtra::KeepMinHorizontalFov() {
    KeepHorizontalFov(minReferenceAspect.x / minReferenceAspect.y, true);
}

void CameraExtra::KeepMaxHorizontalFov() {
    KeepHorizontalFov(maxReferenceAspect.x / maxReferenceAspect.y, false);
}

void CameraExtra::KeepHorizontalFov(float refAspect, bool min) {
    Engine::Camera* camera = cam.Get();
    if (!camera)
        return;
    const float aspect = camera->aspect();
    if (min ? aspect >= refAspect : aspect <= refAspect)
        return;
    if (camera->orthographic()) {
        // Half the visible width is size times aspect: size 5 at a reference of 1.5 becomes 7.5 at
        // an aspect of 1, and the half width stays 7.5.
        camera->SetOrthographicSize(originalOrthoSize * refAspect / aspect);
    } else {
        // Converts to the horizontal angle at the reference, then back at the real aspect: 60
        // degrees at a reference of 2 spans about 98.2 across, so an aspect of 1 needs 98.2
        // vertically.
        camera->SetFieldOfView(HFov2VFov(VFov2HFov(originalFov, refAspect), aspect));
    }
}

float CameraExtra::VFov2HFov(float vfov, float aspect) {
    return 2.0f * std::atan(std::tan(vfov * Engine::Mathf::Deg2Rad / 2.0f) * aspect) * Engine::Mathf::Rad2Deg;
}

float CameraExtra::HFov2VFov(float hfov, float aspect) {
    return 2.0f * std::atan(std::tan(hfov * Engine::Mathf::Deg2Rad / 2.0f) / aspect) * Engine::Mathf::Rad2Deg;
}

}  // namespace Kelvane::Utils
