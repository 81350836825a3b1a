/*
 * Moves a camera rig after its target each frame and turns zoom requests into tweens of the
 * orthographic size. Initialize records the normal size; LateTick measures the current size
 * against it to get the field of view, and the boss and revive handlers tween back to it. Two
 * flags steer the movement: `moveImmediately` puts the rig right on the target, and
 * `firstTimeSetPos` makes the next bounded move a snap. Shakes tween the camera's transform and
 * zooms tween the camera itself, so either can be stopped without the other.
 */
#include "stages/camera/CameraFollow.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/utils/BehaviourExtension.h"
#include "framework/utils/CameraExtra.h"
#include "framework/variables/Variables.h"
#include "stages/camera/CameraConfig.h"

namespace Torvask {

namespace {
void Show(Engine::Camera* shown, bool visible) {
    if (shown)
        shown->gameObject().SetActive(visible);
}
}  // namespace

// Scales the tangent of the half angle, since the visible extent grows with the tangent and not
// with the angle. For a fov of 60 and a size twice the normal one, tan 30° = 0.577 becomes 1.155,
// whose angle is 49.1°, so the result is about 98.2°.
float CameraFollow::ZoomedFieldOfView(float fov, float size, float normalSize) {
    if (normalSize <= 0.0f || size <= 0.0f || size == normalSize)
        return fov;
    const float halfAngle = std::atan(std::tan(fov * Engine::Mathf::Deg2Rad / 2.0f) * size / normalSize);
    return 2.0f * halfAngle * Engine::Mathf::Rad2Deg;
}

void CameraFollow::Initialize() {
    BaseMono::Initialize();
    // Runs before the size is read below, so whatever size it leaves on the game camera is the one
    // kept as normal.
    if (Kelvane::Utils::CameraExtra* extra = cameraExtra.Get())
        extra->Initialize();
    Engine::Camera* game = camera.Get();
    if (game) {
        orthoGraphicSize = game->orthographicSize();
        if (Engine::Camera* closeUp = cameraPlayer.Get())
            closeUp->SetOrthographicSize(orthoGraphicSize);
    }
    Show(cameraPlayer.Get(), false);
    // Until the target has a value, the rig aims at where it already stands.
    targetPos = transform().position();
    moveImmediately = false;
    firstTimeSetPos = true;
    // The rig does the following; the camera's local position is left to the shake, whose rest is
    // zero.
    if (game)
        game->transform().SetLocalPosition(Engine::Vector3::zero());
}

void CameraFollow::LateTick() {
    BaseMono::LateTick();
    if (target) {
        // When the target is gone, the last known position stays the goal.
        if (const Engine::Transform* followed = target->Value().Get())
            targetPos = followed->position();
    }
    const CameraConfig* config = currentCameraConfig ? currentCameraConfig->Value() : nullptr;
    if (moveImmediately) {
        // This path skips the bounds and the configured height, so the rig sits exactly on the
        // target.
        transform().SetPosition(targetPos);
    } else if (config) {
        const Engine::Vector3 goal = config->ClampPosition(targetPos);
        // The flag is cleared only once a configuration exists, so the snap waits for one. Without
        // it the rig would glide in from wherever it was placed.
        if (firstTimeSetPos) {
            transform().SetPosition(goal);
            firstTimeSetPos = false;
        } else {
            // `vel` carries the damping speed from frame to frame, and the infinite limit leaves
            // the speed uncapped.
            transform().SetPosition(Engine::Vector3::SmoothDamp(transform().position(), goal, vel, kSmoothTime,
                                                                std::numeric_limits<float>::infinity(),
                                                                Engine::Time::deltaTime()));
        }
    }
    Engine::Camera* game = camera.Get();
    if (game && config) {
        // Set every frame so that a running zoom shows in a perspective camera, which does not use
        // the orthographic size itself. An orthographic camera already zooms by that size and
        // takes the plain fov.
        game->SetFieldOfView(game->orthographic()
                                 ? config->fov
                                 : ZoomedFieldOfView(config->fov, game->orthographicSize(), orthoGraphicSize));
    }
    // Comes after the game camera's update, so both cameras show the same field of view in the
    // same frame.
    if (Engine::Camera* worldUI = cameraWorldUI.Get(); worldUI && game)
        worldUI->SetFieldOfView(game->fieldOfView());
}

void CameraFollow::CleanUp() {
    BaseMono::CleanUp();
    StopShake();
    if (Engine::Camera* game = camera.Get())
        Engine::Tweens::Kill(game);
    if (Engine::Camera* closeUp = cameraPlayer.Get())
        Engine::Tweens::Kill(closeUp);
}

void CameraFollow::StopShake() {
    if (Engine::Camera* game = camera.Get()) {
        Engine::Tweens::Kill(&game->transform());
        game->transform().SetLocalPosition(Engine::Vector3::zero());
    }
}

void CameraFollow::OnShake() {
    Engine::Camera* game = camera.Get();
    if (!game)
        return;
    // A shake cut short by the next would leave the camera off its rest and the next would shake around that.
    StopShake();
    Engine::TransformTweens::ShakePosition(game->transform(), kShakeDuration, kShakeStrength, kShakeVibrato,
                                           kShakeRandomness, true);
}

void CameraFollow::ZoomTo(Engine::Camera& zoomed, float size) {
    // One zoom at a time: a boss fight ending during the zoom carries on from the size reached so
    // far.
    Engine::Tweens::Kill(&zoomed);
    Engine::RenderTweens::OrthoSize(zoomed, size, kZoomDuration);
}

void CameraFollow::OnBossFight() {
    if (Engine::Camera* game = camera.Get())
        ZoomTo(*game, bossOrthoSize);
}

void CameraFollow::OnBossFightEnd() {
    if (Engine::Camera* game = camera.Get())
        ZoomTo(*game, orthoGraphicSize);
}

void CameraFollow::OnLose() {
    if (Engine::Camera* closeUp = cameraPlayer.Get())
        Engine::Tweens::Kill(closeUp);
    Kelvane::Utils::BehaviourExtension::Delay(*this, kLoseCloseUpDelay, true, [this] {
        // Set before the close-up camera is looked for, so the rig moves onto the hero even when
        // there is none.
        moveImmediately = true;
        Engine::Camera* closeUp = cameraPlayer.Get();
        if (!closeUp)
            return;
        Show(closeUp, true);
        // Starting from the game camera's present size hides the switch between cameras; the tween
        // then closes in from there.
        if (const Engine::Camera* game = camera.Get())
            closeUp->SetOrthographicSize(game->orthographicSize());
        Engine::RenderTweens::OrthoSize(*closeUp, loseOrthoSize, kZoomDuration);
    });
}

void CameraFollow::OnRevive() {
    Engine::Camera* game = camera.Get();
    if (game)
        Engine::Tweens::Kill(game);
    moveImmediately = false;
    // The rig stood on the hero for the close-up: it takes its place above the bounds again at once, not by rising
    // out of the ground.
    firstTimeSetPos = true;
    Engine::Camera* closeUp = cameraPlayer.Get();
    Show(closeUp, false);
    if (game) {
        // The reverse hand-over: the game camera takes the close-up's size and widens back to
        // normal from it.
        if (closeUp)
            game->SetOrthographicSize(closeUp->orthographicSize());
        Engine::RenderTweens::OrthoSize(*game, orthoGraphicSize, kZoomDuration);
    }
}

void CameraFollow::ToggleCameraMinimap(bool enable) {
    Show(cameraMiniMap.Get(), enable);
}

void CameraFollow::Reflect(Engine::Registry& registry) {
    registry.Class<CameraFollow, Kelvane::Core::BaseMono>("Torvask::CameraFollow")
        .Field("camera", &CameraFollow::camera)
        .Field("cameraWorldUI", &CameraFollow::cameraWorldUI)
        .Field("cameraPlayer", &CameraFollow::cameraPlayer)
        .Field("cameraMiniMap", &CameraFollow::cameraMiniMap)
        .Field("bossOrthoSize", &CameraFollow::bossOrthoSize)
        .Field("loseOrthoSize", &CameraFollow::loseOrthoSize)
        .Field("target", &CameraFollow::target)
        .Field("cameraExtra", &CameraFollow::cameraExtra)
        .Field("currentCameraConfig", &CameraFollow::currentCameraConfig)
        .Method("OnShake", &CameraFollow::OnShake)
        .Method("OnBossFight", &CameraFollow::OnBossFight)
        .Method("OnBossFightEnd", &CameraFollow::OnBossFightEnd)
        .Method("OnLose", &CameraFollow::OnLose)
        .Method("OnRevive", &CameraFollow::OnRevive)
        .Method("ToggleCameraMinimap", &CameraFollow::ToggleCameraMinimap);
}

}  // namespace Torvask
