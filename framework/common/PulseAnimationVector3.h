/*
 * Declares a scale pulse that can stretch each axis differently; its defaults give the same pulse
 * as PulseAnimation's.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::Common {

// PulseAnimation with a separate factor per axis.
class PulseAnimationVector3 : public Core::BaseMono {
public:
    Engine::Vector3 scale = Engine::Vector3(1.2f, 1.2f, 1.2f);
    float duration = 0.2f;
    Engine::Ease ease = Engine::Ease::Linear;
    int loopCount = -1;
    bool from = false;

    void DoEnable() override;
    void DoDisable() override;

private:
    // Captured at each enabling and written back at disabling.
    Engine::Vector3 remembered = Engine::Vector3::one();
};

}  // namespace Kelvane::Common
