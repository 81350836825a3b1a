#pragma once

#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::Common {

// While enabled, shakes its local rotation: a turn of `angle` degrees about the backward axis in `duration`, back in
// `duration`, a pause of `interval`, forever back and forth, advanced by the ticker's manual tween update on unscaled
// time. Disabling stops it and restores the remembered rotation.
class ShakeRotateAnimation : public Core::BaseMono {
public:
    float angle = 30.0f;
    float duration = 0.1f;
    float interval = 0.5f;
    Engine::Ease ease = Engine::Ease::Linear;

    void DoEnable() override;
    void DoDisable() override;

private:
    Engine::Quaternion remembered = Engine::Quaternion::identity();
};

}  // namespace Kelvane::Common
