/*
 * Drives a scale pulse from enabling to disabling, with the start and stop steps shared with
 * PulseAnimationVector3. The owner serves as the tween's target, which is how a later Kill finds
 * it.
 */
#include "framework/common/PulseAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Kelvane::Common {

namespace Detail {

void StartPulse(Core::BaseMono& owner, const Engine::Vector3& peak, float duration, Engine::Ease ease, int loopCount,
                bool from) {
    Engine::Tweens::Kill(&owner);
    auto& tween = Engine::TransformTweens::Scale(owner.transform(), peak, duration).SetEase(ease).SetTarget(&owner);
    if (from) {
        // Shows the peak at once and plays back to the rest scale.
        tween.From();
    }
    if (loopCount != 0)
        tween.SetLoops(loopCount, Engine::LoopMode::Yoyo);
}

void StopPulse(Core::BaseMono& owner, const Engine::Vector3& rest) {
    Engine::Tweens::Kill(&owner);
    owner.transform().SetLocalScale(rest);
}

}  // namespace Detail

void PulseAnimation::DoEnable() {
    BaseMono::DoEnable();
    // Read before the tween starts, while the scale is still at rest: a rest of 2 with factor 1.2
    // peaks at 2.4.
    remembered = transform().localScale();
    Detail::StartPulse(*this, remembered * scale, duration, ease, loopCount, from);
}

void PulseAnimation::DoDisable() {
    // The tween is killed before the scale is restored, so it cannot overwrite it.
    Detail::StopPulse(*this, remembered);
    BaseMono::DoDisable();
}

}  // namespace Kelvane::Common
