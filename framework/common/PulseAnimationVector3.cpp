/*
 * Runs the shared pulse helpers with a peak computed per axis.
 */
#include "framework/common/PulseAnimationVector3.h"

#include "engine/core/Transform.h"
#include "framework/common/PulseAnimation.h"

namespace Kelvane::Common {

void PulseAnimationVector3::DoEnable() {
    BaseMono::DoEnable();
    remembered = transform().localScale();
    // Multiplies component by component: a rest scale of (2, 1, 1) with factors (1.2, 1, 1) peaks
    // at (2.4, 1, 1).
    Detail::StartPulse(*this, Engine::Vector3::Scale(remembered, scale), duration, ease, loopCount, from);
}

void PulseAnimationVector3::DoDisable() {
    Detail::StopPulse(*this, remembered);
    BaseMono::DoDisable();
}

}  // namespace Kelvane::Common
