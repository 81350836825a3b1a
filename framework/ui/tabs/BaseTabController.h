#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/ui/tabs/BaseTab.h"
#include "framework/ui/tabs/BaseTabButton.h"

namespace Kelvane::UI::Tabs {

// Shows one tab at a time and marks its button selected. Button i and tab i belong together, in hierarchy order.
class BaseTabController : public Core::BaseMono {
public:
    std::vector<Engine::Handle<BaseTabButton>> tabButtons;
    std::vector<Engine::Handle<BaseTab>> tabs;
    int currentTab = 0;

    // Collects and numbers the buttons and tabs below (inactive ones included), then hides every tab.
    void Initialize() override;
    // The tab at currentTab, or null.
    BaseTab* CurrentTab() const;

    // Makes clicks switch (one more subscription per call) and shows the tab.
    void Show(int tabIndex);
    // Removes one subscription and hides every tab; currentTab stays.
    void Dismiss();
    void Resume();

private:
    // Switches to index k; -1 hides every tab and deselects every button.
    void OnChangeTab(int k);
};

}  // namespace Kelvane::UI::Tabs
