#pragma once

#include "framework/core/BaseMono.h"

namespace Kelvane::Common {

// Clears the trail of its object's trail renderer when disabled, so a pooled object does not draw a streak from
// its old place when it comes back.
class TrailRendererReset : public Core::BaseMono {
public:
    void DoDisable() override;
};

}  // namespace Kelvane::Common
