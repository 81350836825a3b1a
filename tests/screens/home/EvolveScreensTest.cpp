// The evolve tab on the real home scene: the track's height and order, the next step's pulse and badge, the tooltip
// and its unlock, the scroll to the next step and the error once every step is bought.
#include <gtest/gtest.h>

#include "combat/progression/Evolve.h"
#include "combat/progression/EvolveManager.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/common/PulseAnimation.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/variables/Variables.h"
#include "screens/home/EvolveScreens.h"
#include "tests/screens/home/HomeTest.h"

namespace Torvask::Testing {
namespace {

// Open() builds the track and fills in tab and tip, so the helpers and tests need it first. The
// evolve level counts the steps bought, which makes it the index of the next step as well: at
// level 0 that is step 0.
class EvolveScreensTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        manager = Asset<EvolveManager>("evolveManager");
        gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
        level = Asset<Kelvane::Variables::IntegerVariable>("evolveLevel");
    }
    // A track of `steps` steps, built as the first scene builds it, then the home scene on the evolve tab.
    void Open(int steps) {
        // The count must be set before the manager builds its steps, and the steps must exist
        // before the home scene opens and makes one node for each.
        manager->count = steps;
        manager->OnAfterLoad();
        manager->Initialize();
        OpenHome();
        TapTab("Evolve");
        tab = &Get<UI::EvolveTab>(Page("Evolve"));
        tip = tab->toolTip.Get();
    }
    Engine::RectTransform& Content() const { return *tab->content; }
    // Steps count from 0, and a larger y is higher on the track.
    float NodeY(int step) const {
        return static_cast<const Engine::RectTransform&>(tab->Runes()[static_cast<size_t>(step)]->transform())
            .anchoredPosition()
            .y;
    }

    EvolveManager* manager = nullptr;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    Kelvane::Variables::IntegerVariable* level = nullptr;
    UI::EvolveTab* tab = nullptr;
    UI::EvolveToolTip* tip = nullptr;
};

TEST_F(EvolveScreensTest, TheTrackStacksItsStepsFromTheBottomUp) {
    Open(51);  // whole cycles of the three kinds of step
    ASSERT_EQ(tab->Runes().size(), 51u);
    // Each step adds 387 and the track 310 once: 51 * 387 + 310 = 20,047.
    EXPECT_FLOAT_EQ(Content().sizeDelta().y, 51 * 387.0f + 310);
    // Stops one short of the end because each step is compared with the one after it; the last has
    // no next and is checked after the loop.
    for (int step = 0; step + 1 < 51; ++step) {
        EXPECT_LT(NodeY(step), NodeY(step + 1)) << "step " << step << " below the next";
        EXPECT_EQ(tab->Runes()[static_cast<size_t>(step)]->NextRune, tab->Runes()[static_cast<size_t>(step) + 1].Get());
    }
    EXPECT_EQ(tab->Runes().back()->NextRune, nullptr);
}

TEST_F(EvolveScreensTest, TheNextStepPulsesAndItsTooltipBuysIt) {
    // Emptied before opening, to show that the pulse marks the next step whatever the gold, while
    // the badge also needs the price.
    gold->SetValue(0);
    Open(6);
    UI::EvolveRune& first = *tab->Runes()[0];
    UI::EvolveRune& second = *tab->Runes()[1];
    EXPECT_TRUE(first.pulseAnimation->enabled());
    EXPECT_FALSE(second.pulseAnimation->enabled());
    EXPECT_FALSE(first.noti->activeSelf()) << "no gold";
    const double price = static_cast<double>(first.Evolve->Cost);
    // The 1000 above the price must be left after the purchase. The badge has to react to the gold
    // at once, without showing the tab again.
    gold->SetValue(price + 1000);
    EXPECT_TRUE(first.noti->activeSelf());
    // A step not yet bought is tinted half grey; the purchase below turns it white.
    EXPECT_EQ(first.icon->color(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));

    Tap(first.pulseAnimation->gameObject());
    ASSERT_TRUE(tip->gameObject().activeSelf());
    // Kept as a reference, so the same name gives the new position after the tooltip has moved to
    // the second step.
    const auto& tipRect = static_cast<const Engine::RectTransform&>(tip->transform());
    EXPECT_FLOAT_EQ(tipRect.anchoredPosition().y, NodeY(0) + 100);
    EXPECT_FLOAT_EQ(tipRect.sizeDelta().y, 368);
    EXPECT_EQ(tip->title->text(), first.Evolve->evolveType->title);
    ASSERT_TRUE(tip->unlockButton->gameObject().activeSelf());
    Tap(tip->unlockButton->gameObject());
    EXPECT_EQ(level->Value(), 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(gold->Value()), 1000.0);
    EXPECT_EQ(first.icon->color(), (Engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(first.pulseAnimation->enabled());
    EXPECT_TRUE(second.pulseAnimation->enabled());
    EXPECT_EQ(tip->Shown(), second.Evolve) << "the tooltip moved on";
    EXPECT_FLOAT_EQ(tipRect.anchoredPosition().y, NodeY(1) + 100);

    // A bought node shows its tooltip without the unlock button.
    tab->OnRuneClicked(&first);
    EXPECT_FALSE(tip->unlockButton->gameObject().activeSelf());
    // A purchase of a step that is not the next, or without the gold, does nothing.
    tab->OnRuneClicked(tab->Runes()[3].Get());
    // The tooltip shows the step at index 3 while the one at index 1 is next. The handler is
    // called directly and must leave the level alone.
    tip->OnUnlockClicked();
    EXPECT_EQ(level->Value(), 1);
}

TEST_F(EvolveScreensTest, TheLastStepKeepsTheTooltipAndTheNextShowLogsInsteadOfScrolling) {
    Open(3);
    // With three steps, level 2 means that only the one at index 2 is left to buy.
    level->SetValue(2);
    gold->SetValue(1e9);
    UI::EvolveRune& last = *tab->Runes()[2];
    tab->OnRuneClicked(&last);
    tip->OnUnlockClicked();
    EXPECT_EQ(level->Value(), 3);
    // There is no step to move on to, so the tooltip stays on the one just bought and loses its
    // button.
    EXPECT_EQ(tip->Shown(), last.Evolve);
    EXPECT_FALSE(tip->unlockButton->gameObject().activeSelf());
    // Starts after the purchase, so the error has to come from showing the tab again. Level 3 is
    // past the last index, 2.
    Engine::LogCapture log;
    TapTab("Fight");
    TapTab("Evolve");
    EXPECT_TRUE(log.Contains("Invalid evolve level: 3. Must be between 0 and 2.", Engine::LogLevel::Error));
}

TEST_F(EvolveScreensTest, ShowingScrollsToTheNextStepUnlessTheTrackFitsItsView) {
    Open(30);
    auto& scroll = *tab->scrollRect;
    level->SetValue(0);
    // The scroll is made when the tab is shown, so each new level is followed by leaving the tab
    // and coming back.
    TapTab("Fight");
    TapTab("Evolve");
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 0.01f) << "the first step is at the bottom";
    level->SetValue(29);
    TapTab("Fight");
    TapTab("Evolve");
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 0.01f) << "the last step is at the top";
    // Half of the 30 steps. The bounds are wide because the exact position also depends on the
    // height of the view.
    level->SetValue(15);
    TapTab("Fight");
    TapTab("Evolve");
    EXPECT_GT(scroll.verticalNormalizedPosition(), 0.3f);
    EXPECT_LT(scroll.verticalNormalizedPosition(), 0.7f);
}

TEST_F(EvolveScreensTest, ATrackNoTallerThanItsViewIsLeftWhereItIs) {
    Open(3);
    auto& scroll = *tab->scrollRect;
    // Only the height changes; 100 makes the track shorter than its view, so there is nothing to
    // scroll.
    Content().SetSizeDelta({Content().sizeDelta().x, 100});
    const Engine::Vector2 before = Content().anchoredPosition();
    tab->OnEvolveLevelChanged(1);
    EXPECT_EQ(Content().anchoredPosition(), before);
    // A normalized position is a share of the height beyond the view. With no such height a plain
    // division could give NaN.
    EXPECT_FALSE(std::isnan(scroll.verticalNormalizedPosition()));
}

}  // namespace
}  // namespace Torvask::Testing
