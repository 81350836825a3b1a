/*
 * Collects buttons and tabs, then sends both clicks and direct calls through OnChangeTab, which
 * brings them all into line with one index. Initialize has to come before Show, because Show
 * subscribes to the buttons collected there.
 */
#include "framework/ui/tabs/BaseTabController.h"

#include "engine/core/GameObject.h"

namespace Kelvane::UI::Tabs {

void BaseTabController::Initialize() {
    BaseMono::Initialize();
    tabButtons.clear();
    tabs.clear();
    for (BaseTabButton* button : GetComponentsInChildren<BaseTabButton>(true))
        tabButtons.emplace_back(button);
    for (BaseTab* tab : GetComponentsInChildren<BaseTab>(true))
        tabs.emplace_back(tab);
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (BaseTabButton* button = tabButtons[i].Get()) {
            button->SetIndex(static_cast<int>(i));
            button->Setup();
        }
        // Buttons may outnumber tabs, so the tab list needs its own bounds check.
        if (i < tabs.size()) {
            if (BaseTab* tab = tabs[i].Get()) {
                tab->SetIndex(static_cast<int>(i));
                tab->Setup();
            }
        }
    }
    // Tabs that are active at this point go through their dismiss hooks here.
    OnChangeTab(-1);
}

BaseTab* BaseTabController::CurrentTab() const {
    // Show stores its index unchecked, so the range is tested here.
    if (currentTab < 0 || static_cast<size_t>(currentTab) >= tabs.size())
        return nullptr;
    return tabs[static_cast<size_t>(currentTab)].Get();
}

void BaseTabController::Show(int tabIndex) {
    for (const auto& entry : tabButtons) {
        if (BaseTabButton* button = entry.Get())
            button->OnClickedEvent.Add(this, &BaseTabController::OnChangeTab);
    }
    // Needed for -1, which OnChangeTab does not store: after Show(-1), CurrentTab returns null.
    currentTab = tabIndex;
    OnChangeTab(tabIndex);
}

void BaseTabController::Dismiss() {
    for (const auto& entry : tabButtons) {
        if (BaseTabButton* button = entry.Get())
            button->OnClickedEvent.Remove(this, &BaseTabController::OnChangeTab);
    }
    OnChangeTab(-1);
}

void BaseTabController::Resume() {
    for (const auto& entry : tabs) {
        if (BaseTab* tab = entry.Get())
            tab->OnResume();
    }
}

void BaseTabController::OnChangeTab(int k) {
    if (k != -1)
        currentTab = k;
    for (const auto& entry : tabButtons) {
        BaseTabButton* button = entry.Get();
        if (!button)
            continue;
        if (button->Index() == k)
            button->DoSelected();
        else
            button->DoDeselected();
    }
    // Tabs change in list order, not old before new: going from tab 2 to tab 0 shows 0 before 2 is
    // dismissed, while going from 0 to 2 dismisses first.
    for (const auto& entry : tabs) {
        BaseTab* tab = entry.Get();
        if (!tab)
            continue;
        Engine::GameObject& object = tab->gameObject();
        if (tab->Index() == k) {
            // A tab that is already active is left alone, so clicking its button again fires no
            // hooks.
            if (!object.activeSelf()) {
                // The first hook runs while the object is still inactive, the second once it is
                // active; dismissing mirrors this.
                tab->OnBeginShow();
                object.SetActive(true);
                tab->OnShown();
            }
        } else if (object.activeSelf()) {
            tab->OnBeginDismiss();
            object.SetActive(false);
            tab->OnDismissed();
        }
    }
}

}  // namespace Kelvane::UI::Tabs
