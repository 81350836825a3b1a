#pragma once

#include "framework/core/BaseMono.h"

namespace Kelvane::UI::SwipeUI {

// The label of one page (label i belongs to page i).
class BasePageLabel : public Core::BaseMono {
public:
    virtual void OnBeginShow() {}
    virtual void OnBeginDismiss() {}
};

}  // namespace Kelvane::UI::SwipeUI
