/*
 * Counts clicks that follow one another closely and invokes a callback when the run is long
 * enough.
 */
#include "framework/ui/buttons/TapTapButton.h"

#include "engine/core/Time.h"

namespace Kelvane::UI::Buttons {

void TapTapButton::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    const float now = Engine::Time::time();
    if (now - lastTimeClick > kMaxPause) {
        count = 1;
    } else if (++count == tapCount) {
        // Cleared before the callback, so the next quick click counts as 1.
        count = 0;
        onTap.Invoke();
    }
    lastTimeClick = now;
}

}  // namespace Kelvane::UI::Buttons
