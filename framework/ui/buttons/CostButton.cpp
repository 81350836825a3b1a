/*
 * Sets the price text and switches two components in opposite directions, since enabling this one
 * is what greys the button.
 */
#include "framework/ui/buttons/CostButton.h"

#include "engine/ui/Text.h"

namespace Kelvane::UI::Buttons {

void CostButton::Setup(const std::string& price, bool gray) {
    if (cost)
        cost->SetText(price);
    SetEnabled(gray);
    if (button)
        button->SetEnabled(!gray);
}

}  // namespace Kelvane::UI::Buttons
