/*
 * Asks the event system whether a screen point is over the interface.
 */
#include "framework/input/InputUtils.h"

#include "engine/ui/EventSystem.h"

namespace Kelvane::Inputs {

bool InputUtils::IsPointerOverUI(Engine::Vector2 pos) {
    return Engine::EventSystem::IsPointerOverUi(pos);
}

}  // namespace Kelvane::Inputs
