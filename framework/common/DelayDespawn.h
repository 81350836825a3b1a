#pragma once

#include "framework/core/BaseMono.h"

namespace Kelvane::Common {

// Returns its object to the pool `delay` seconds of game time after each enabling, unless the object was
// deactivated first.
class DelayDespawn : public Core::BaseMono {
public:
    float delay = 0.0f;

    void DoEnable() override;
};

}  // namespace Kelvane::Common
