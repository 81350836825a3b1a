/*
 * Passes clicks on with the button's index, and filters repeated select or deselect calls so that
 * the hooks run only on a real change.
 */
#include "framework/ui/tabs/BaseTabButton.h"

namespace Kelvane::UI::Tabs {

void BaseTabButton::OnClicked() {
    if (!OnClickedEvent.empty())
        OnClickedEvent.Invoke(index_);
}

void BaseTabButton::DoSelected() {
    if (selected)
        return;
    selected = true;
    OnSelected();
}

void BaseTabButton::DoDeselected() {
    if (!selected)
        return;
    selected = false;
    OnDeselected();
}

}  // namespace Kelvane::UI::Tabs
