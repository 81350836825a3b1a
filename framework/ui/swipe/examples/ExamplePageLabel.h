#pragma once

#include "framework/ui/SelectionLook.h"
#include "framework/ui/swipe/BasePageLabel.h"

namespace Kelvane::UI::SwipeUI::Examples {

// A page label (a dot) that shows whether its page is current through its image (for trying swipers out).
class ExamplePageLabel : public BasePageLabel, public SelectionLook {
public:
    void OnBeginShow() override { Show(true); }
    void OnBeginDismiss() override { Show(false); }
};

}  // namespace Kelvane::UI::SwipeUI::Examples
