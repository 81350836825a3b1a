#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Camera;
class Registry;
}  // namespace Engine
namespace Kelvane::Utils {
class CameraExtra;
}
namespace Kelvane::Variables {
class TransformVariable;
}

namespace Torvask {

class CameraConfigVariable;

// The game camera's rig: follows its target with a smooth damp inside the bounds of the camera configuration in
// force (the first frame snaps), zooms for boss fights and after a loss, shakes on request and switches the
// minimap camera. The game camera rides the rig; the zooms tween its orthographic size, which a perspective game
// camera turns into a wider or narrower field of view. For the loss close-up the rig stands on the hero, so the
// close-up camera is placed to look at the rig's origin.
class CameraFollow : public Kelvane::Core::BaseMono {
public:
    static constexpr float kSmoothTime = 0.3f;
    static constexpr float kZoomDuration = 0.3f;
    static constexpr float kLoseCloseUpDelay = 1.0f;  // real time
    static constexpr float kShakeDuration = 0.3f;
    static constexpr float kShakeStrength = 0.2f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    Engine::Handle<Engine::Camera> camera;
    // The camera of world-space interface: it takes the game camera's field of view.
    Engine::Handle<Engine::Camera> cameraWorldUI;
    // The loss close-up.
    Engine::Handle<Engine::Camera> cameraPlayer;
    Engine::Handle<Engine::Camera> cameraMiniMap;
    float bossOrthoSize = 0.0f;
    float loseOrthoSize = 0.0f;
    Kelvane::Variables::TransformVariable* target = nullptr;
    Engine::Handle<Kelvane::Utils::CameraExtra> cameraExtra;
    CameraConfigVariable* currentCameraConfig = nullptr;

    // Run-time state.
    Engine::Vector3 vel;
    Engine::Vector3 targetPos;
    float orthoGraphicSize = 0.0f;
    bool moveImmediately = false;
    bool firstTimeSetPos = false;

    void Initialize() override;
    // Follows after every frame: exactly during the loss close-up, else damped towards the clamped target.
    void LateTick() override;
    // Stops the zooms and shakes of both cameras; the camera comes back to rest.
    void CleanUp() override;

    // Authored responses.
    void OnShake();
    void OnBossFight();
    void OnBossFightEnd();
    void OnLose();
    void OnRevive();
    void ToggleCameraMinimap(bool enable);

    // The field of view that shows at `size` what `fov` shows at `normalSize`: the same picture scaled by
    // size / normalSize around its centre. `fov` itself when either size is not above 0.
    static float ZoomedFieldOfView(float fov, float size, float normalSize);

    static void Reflect(Engine::Registry& registry);

private:
    void ZoomTo(Engine::Camera& zoomed, float size);
    // Kills the camera's shake and puts it back at the rig's origin.
    void StopShake();
};

}  // namespace Torvask
