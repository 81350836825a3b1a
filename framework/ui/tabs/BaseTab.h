#pragma once

#include "framework/core/BaseMono.h"

namespace Kelvane::UI::Tabs {

// One page of a tab switcher; the controller numbers it and calls the hooks as it shows and hides the page.
class BaseTab : public Core::BaseMono {
public:
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    virtual void Setup() {}
    virtual void OnBeginShow() {}
    virtual void OnShown() {}
    virtual void OnResume() {}
    virtual void OnBeginDismiss() {}
    virtual void OnDismissed() {}

private:
    int index_ = 0;
};

}  // namespace Kelvane::UI::Tabs
