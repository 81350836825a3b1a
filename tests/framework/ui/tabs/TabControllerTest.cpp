/*
 * Checks how a tab controller numbers its three tabs and buttons, switches between them on Show
 * and on clicks, and behaves after Dismiss and Resume. Recording tabs and buttons write each hook
 * call to one journal, so the tests can compare the exact order across both. SetUp already calls
 * Initialize, so its entries are waiting when a test begins, and tests interested in later calls
 * take them out first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/tabs/BaseTab.h"
#include "framework/ui/tabs/BaseTabButton.h"
#include "framework/ui/tabs/BaseTabController.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {

using Strings = std::vector<std::string>;

// Records all five hooks, which shows that the start and end of a show or dismiss come as a pair
// and in order.
class RecordingTab : public UI::Tabs::BaseTab {
public:
    void OnBeginShow() override { Note("OnBeginShow"); }
    void OnShown() override { Note("OnShown"); }
    void OnResume() override { Note("OnResume"); }
    void OnBeginDismiss() override { Note("OnBeginDismiss"); }
    void OnDismissed() override { Note("OnDismissed"); }

private:
    void Note(const char* what) { Journal().push_back(name() + "." + what); }
};

class RecordingTabButton : public UI::Tabs::BaseTabButton {
public:
    void OnSelected() override { Journal().push_back(name() + ".OnSelected"); }
    void OnDeselected() override { Journal().push_back(name() + ".OnDeselected"); }
};

namespace {

class TabControllerTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        auto& registry = Engine::Registry::Instance();
        // Registered before LoadContent, because the scene refers to these types by name.
        registry.Class<RecordingTab, UI::Tabs::BaseTab>("Kelvane::Testing::RecordingTab");
        registry.Class<RecordingTabButton, UI::Tabs::BaseTabButton>("Kelvane::Testing::RecordingTabButton");
        LoadContent("tabs");
        Open("Tabs");
        controller = &Get<UI::Tabs::BaseTabController>("Tabs");
        controller->Initialize();
    }

    static RecordingTabButton& Button(int i) { return Get<RecordingTabButton>("Tabs/Bar/Button" + std::to_string(i)); }
    static bool PageShown(int i) { return Find("Tabs/Pages/Page" + std::to_string(i))->activeSelf(); }
    // Describes all three pages at once, so a comparison also catches a page that should have
    // stayed hidden.
    static Strings Shown() {
        Strings shown;
        for (int i = 0; i < 3; ++i)
            shown.push_back(PageShown(i) ? "shown" : "hidden");
        return shown;
    }

    // Owned by the opened scene.
    UI::Tabs::BaseTabController* controller = nullptr;
};

TEST_F(TabControllerTest, InitializeNumbersInHierarchyOrderAndHidesEveryPage) {
    // Page1 leaves no entry, yet it is hidden afterwards like the others.
    EXPECT_EQ(TakeJournal(),
              (Strings{"Page0.OnBeginDismiss", "Page0.OnDismissed", "Page2.OnBeginDismiss", "Page2.OnDismissed"}));
    EXPECT_EQ(Shown(), (Strings{"hidden", "hidden", "hidden"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Button(i).Index(), i);
        EXPECT_FALSE(Button(i).selected);
        EXPECT_EQ(controller->tabs[static_cast<size_t>(i)]->Index(), i);
    }
}

TEST_F(TabControllerTest, ShowAndClicksRunHooksOnlyOnTabsAndButtonsThatChange) {
    TakeJournal();
    controller->Show(1);
    // No button was selected and no page was open, so nothing is deselected or dismissed first.
    EXPECT_EQ(TakeJournal(), (Strings{"Button1.OnSelected", "Page1.OnBeginShow", "Page1.OnShown"}));
    EXPECT_EQ(Shown(), (Strings{"hidden", "shown", "hidden"}));
    EXPECT_EQ(controller->CurrentTab()->name(), "Page1");

    // A click on the current tab changes nothing and runs no hook.
    Button(1).OnClicked();
    EXPECT_TRUE(TakeJournal().empty());

    Button(2).OnClicked();
    // Buttons change before pages, and the old page is fully dismissed before the new one begins
    // to show.
    EXPECT_EQ(TakeJournal(), (Strings{"Button1.OnDeselected", "Button2.OnSelected", "Page1.OnBeginDismiss",
                                      "Page1.OnDismissed", "Page2.OnBeginShow", "Page2.OnShown"}));
    EXPECT_EQ(controller->currentTab, 2);
}

TEST_F(TabControllerTest, DismissHidesButKeepsTheCurrentTabAndRemovesOneSubscription) {
    controller->Show(0);
    // Each Show subscribes to the clicks again and each Dismiss takes one subscription away, so
    // two calls to Dismiss are needed before clicks stop working.
    controller->Show(0);  // a second subscription
    Button(2).OnClicked();
    TakeJournal();

    controller->Dismiss();
    EXPECT_EQ(TakeJournal(), (Strings{"Button2.OnDeselected", "Page2.OnBeginDismiss", "Page2.OnDismissed"}));
    // The index survives the dismissal although the page is hidden.
    EXPECT_EQ(controller->currentTab, 2);
    EXPECT_EQ(controller->CurrentTab()->name(), "Page2");

    // One subscription is left: clicks still switch.
    Button(0).OnClicked();
    EXPECT_EQ(Shown(), (Strings{"shown", "hidden", "hidden"}));

    controller->Dismiss();
    // No subscription is left, so this click shows no page and the index stays at 0 from the click
    // before.
    Button(1).OnClicked();
    EXPECT_EQ(Shown(), (Strings{"hidden", "hidden", "hidden"}));
    EXPECT_EQ(controller->currentTab, 0);
}

TEST_F(TabControllerTest, ResumeReachesEveryTab) {
    TakeJournal();
    // All pages are hidden at this point, so the hook does not depend on a tab being shown or
    // current.
    controller->Resume();
    EXPECT_EQ(TakeJournal(), (Strings{"Page0.OnResume", "Page1.OnResume", "Page2.OnResume"}));
}

}  // namespace
}  // namespace Kelvane::Testing
