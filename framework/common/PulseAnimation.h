#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::Common {

namespace Detail {
// Stops the owner's tweens, then tweens its local scale from the current one to `peak` (reversed with `from`),
// looping back and forth `loopCount` times (-1 forever, 0 no loop setting); the tween's target is the owner.
void StartPulse(Core::BaseMono& owner, const Engine::Vector3& peak, float duration, Engine::Ease ease, int loopCount,
                bool from);
// Stops the owner's tweens and puts back the scale it rests at.
void StopPulse(Core::BaseMono& owner, const Engine::Vector3& rest);
}  // namespace Detail

// While enabled, pulses its local scale between the scale it had when enabled and `scale` times that; disabling
// stops the pulse and restores the remembered scale exactly.
class PulseAnimation : public Core::BaseMono {
public:
    float scale = 1.2f;
    float duration = 0.2f;
    Engine::Ease ease = Engine::Ease::Linear;
    int loopCount = -1;
    bool from = false;

    void DoEnable() override;
    void DoDisable() override;

private:
    Engine::Vector3 remembered = Engine::Vector3::one();
};

}  // namespace Kelvane::Common
