/*
 * Pairs the two sequences so that Disable undoes the steps of Enable in reverse order.
 */
#include "framework/core/BaseSO.h"

#include "framework/core/TickFlags.h"

namespace Kelvane::Core {

void BaseSO::Enable() {
    BindVariable();
    ListenEvents();
    JoinFlaggedPhases(*this, name());
}

void BaseSO::Disable() {
    LeaveFlaggedPhases(*this);
    StopListenEvents();
    UnbindVariable();
}

}  // namespace Kelvane::Core
