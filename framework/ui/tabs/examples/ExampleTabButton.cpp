/*
 * Gives the button its unselected look at set-up, because the base class clears the flag without
 * calling a hook.
 */
#include "framework/ui/tabs/examples/ExampleTabButton.h"

namespace Kelvane::UI::Tabs::Examples {

void ExampleTabButton::Setup() {
    BaseTabButton::Setup();
    Show(false);
}

}  // namespace Kelvane::UI::Tabs::Examples
