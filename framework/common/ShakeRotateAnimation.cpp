/*
 * Builds one endless tween sequence on enabling, and on disabling kills it before restoring the
 * rotation.
 */
#include "framework/common/ShakeRotateAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Kelvane::Common {

void ShakeRotateAnimation::DoEnable() {
    BaseMono::DoEnable();
    Engine::Transform& t = transform();
    remembered = t.localRotation();
    Engine::Tweens::Kill(this);
    const Engine::Quaternion turned = remembered * Engine::Quaternion::AngleAxis(angle, Engine::Vector3::back());
    // With the defaults a pass lasts 0.1 + 0.1 + 0.5 = 0.7 seconds. Yoyo plays every second pass
    // backwards, so two pauses meet and the shakes come in pairs.
    Engine::Tweens::NewSequence()
        .Append(Engine::TransformTweens::LocalRotate(t, turned, duration).SetEase(ease))
        .Append(Engine::TransformTweens::LocalRotate(t, remembered, duration).SetEase(ease))
        .AppendInterval(interval)
        .SetLoops(-1, Engine::LoopMode::Yoyo)
        .SetUpdateMode(Engine::UpdateMode::Manual, true)
        .SetTarget(this);
}

void ShakeRotateAnimation::DoDisable() {
    Engine::Tweens::Kill(this);
    transform().SetLocalRotation(remembered);
    BaseMono::DoDisable();
}

}  // namespace Kelvane::Common
