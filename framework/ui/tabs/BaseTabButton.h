#pragma once

#include "engine/core/Action.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::UI::Tabs {

// The button of one tab: a click tells the listeners its index; the controller selects and deselects it.
class BaseTabButton : public Core::BaseMono {
public:
    Engine::Action<int> OnClickedEvent;
    bool selected = false;

    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    // The button's click.
    void OnClicked();
    void DoSelected();
    void DoDeselected();

    virtual void Setup() { selected = false; }
    virtual void OnSelected() {}
    virtual void OnDeselected() {}

private:
    int index_ = 0;
};

}  // namespace Kelvane::UI::Tabs
