/*
 * Forwards pointer clicks to the onClick list; clicks arriving while not interactable are dropped,
 * not queued.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace Engine
