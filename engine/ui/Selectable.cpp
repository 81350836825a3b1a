/*
 * Asks the canvas groups only when the control's own flag is set.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableOf(gameObject());
}

}  // namespace Engine
