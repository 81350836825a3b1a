#pragma once

#include "framework/ui/SelectionLook.h"
#include "framework/ui/tabs/BaseTabButton.h"

namespace Kelvane::UI::Tabs::Examples {

// A tab button that shows whether it is selected through its image (for trying tabs out; screens have their own).
class ExampleTabButton : public BaseTabButton, public SelectionLook {
public:
    void Setup() override;
    void OnSelected() override { Show(true); }
    void OnDeselected() override { Show(false); }
};

}  // namespace Kelvane::UI::Tabs::Examples
