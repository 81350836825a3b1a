#pragma once

#include "engine/math/Vector3.h"

namespace Torvask {

// What hears noise: every emitter calls HearSound on the listeners within its sound radius plus their hearing radius.
class ISoundListener {
public:
    virtual ~ISoundListener() = default;
    virtual float HearingRadius() const = 0;
    virtual void SetHearingRadius(float radius) = 0;
    virtual void HearSound(const Engine::Vector3& position) = 0;
};

}  // namespace Torvask
