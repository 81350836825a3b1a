#pragma once

#include "framework/core/BaseMono.h"

namespace Kelvane::Pooling {

// On a pooled particle effect: when the object's particle system reports its stop, the object goes back to the pool
// one frame later.
class PooledParticleCallback : public Core::BaseMono {
public:
    void DoEnable() override;
    void DoDisable() override;

private:
    void OnParticleSystemStopped();

    int listener = 0;
};

}  // namespace Kelvane::Pooling
