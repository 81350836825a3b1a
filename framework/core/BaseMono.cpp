/*
 * Undoes enabling in reverse order, so DoDisable still runs with the events listened to and the
 * variables bound.
 */
#include "framework/core/BaseMono.h"

#include "framework/core/TickFlags.h"

namespace Kelvane::Core {

void BaseMono::OnEnable() {
    BindVariable();
    ListenEvents();
    JoinFlaggedPhases(*this, name());
    DoEnable();
}

void BaseMono::OnDisable() {
    DoDisable();
    LeaveFlaggedPhases(*this);
    StopListenEvents();
    UnbindVariable();
}

}  // namespace Kelvane::Core
