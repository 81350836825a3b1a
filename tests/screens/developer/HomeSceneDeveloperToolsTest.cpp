// The developer tools of the home scene: the cheat gesture shows the cheat buttons over the home screens, a cheat
// shows in the gold counter, another wins every chapter, and the developer panel opens from them, sets the gold and
// unlocks every stage card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/variables/Variables.h"
#include "screens/developer/DebugHomePopup.h"
#include "screens/home/FightTab.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/Chapters.h"
#include "stages/effects/LevelSelectButton.h"
#include "tests/screens/home/HomeTest.h"

namespace Torvask::Testing {
namespace {

// Drives the complete home scene through queued pointer and text input, so a tap has to pass the
// interface's own hit testing before a cheat or a panel button acts. Objects are named by their
// path in the scene, which ties the two constants to the scene's hierarchy.
class HomeSceneDeveloperToolsTest : public HomeTest {
protected:
    static constexpr const char* kCheats = "Interface (Clone)/CheatPanel/Container";
    static constexpr const char* kPanel = "Interface (Clone)/Popups/DebugHomePopup/SafeArea/Panel";

    // The eight taps on the 540×960 screen: top right, top left, bottom right, bottom left, twice.
    static void Gesture() {
        // The centres of the screen's quarters: x is 540 / 4 = 135 or 405, y is 960 / 4 = 240 or
        // 720, counted from the bottom.
        const std::vector<Engine::Vector2> taps = {{405, 720}, {135, 720}, {405, 240}, {135, 240},
                                                   {405, 720}, {135, 720}, {405, 240}, {135, 240}};
        for (Engine::Vector2 at : taps) {
            // Press and release go into separate frames, so the gesture takes 16 frames in all.
            Engine::Input::Queue({0, Engine::PointerAction::Down, at});
            StepFrames(1);
            Engine::Input::Queue({0, Engine::PointerAction::Up, at});
            StepFrames(1);
        }
    }
    static void TapPath(const std::string& path) {
        Tap(*Find(path));
        // Leaves time for what the tap started, such as a popup opening or closing, before the
        // caller checks or taps again.
        StepSeconds(0.3f);
    }
};

TEST_F(HomeSceneDeveloperToolsTest, TheGestureShowsTheCheatsAndTheDeveloperPanelSetsGoldAndUnlocksEveryStage) {
    auto* gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    // Chosen so that +1000 gives 1999, which the counter rounds up to 2k instead of cutting to 1k.
    gold->SetValue(999.0);
    OpenHome();
    ASSERT_FALSE(Active(kCheats)) << "hidden at start";
    Gesture();
    ASSERT_TRUE(Active(kCheats));

    TapPath(std::string(kCheats) + "/AddGold");
    EXPECT_DOUBLE_EQ(gold->Value().Value(), 1999.0);
    const std::string counter = Get<Engine::Text>(std::string(kTabs) + "/Top/Gold/Amount").text();
    EXPECT_EQ(counter, "2k") << "the counter shows the thousands";

    auto* chapters = Asset<Chapters>("chapters");
    ASSERT_FALSE(chapters->chapters.empty());
    // Without this the check after the tap could pass on chapters that were already won.
    ASSERT_FALSE(chapters->chapters.back()->Won()) << "a fresh save";
    TapPath(std::string(kCheats) + "/UnlockChapters");
    for (const Chapter* chapter : chapters->chapters)
        EXPECT_TRUE(chapter->Won()) << chapter->name();

    TapPath(std::string(kCheats) + "/Developer");
    auto* panel = controller->GetPopup<UI::DebugHomePopup>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(controller->Contains(*panel));
    EXPECT_FALSE(Active(kCheats)) << "the cheats fold away over the panel";
    // The second case runs on the gold left by the first, so 1000 there means that the text was
    // refused and nothing changed.
    for (const auto& [typed, expected] : std::vector<std::pair<const char*, double>>{{"1000", 1000}, {"abc", 1000}}) {
        // Emptied first, so the field holds just the characters typed in this round.
        panel->goldField->SetText("");
        // The tap gives the field the focus, without which the queued text would not reach it. The
        // text then needs a frame to arrive before the button reads it.
        Tap(panel->goldField->gameObject());
        Engine::Input::QueueText(typed);
        StepFrames(1);
        TapPath(std::string(kPanel) + "/GetGold");
        EXPECT_DOUBLE_EQ(gold->Value().Value(), expected) << typed;
    }

    TapPath(std::string(kPanel) + "/UnlockLevels");
    TapPath(std::string(kPanel) + "/Close");
    EXPECT_FALSE(controller->Contains(*panel));
    // Leaves the fight tab and comes back, so the cards are checked after the tab has been shown
    // again with the stages unlocked.
    TapTab("Hero");
    TapTab("Fight");
    auto& fight = Get<UI::FightTab>(Page("Fight"));
    ASSERT_FALSE(fight.Buttons().empty());
    for (const auto& card : fight.Buttons())
        EXPECT_FALSE(card->lockedIcon->activeSelf()) << card->name();

    // Opening the panel hid the cheats, so the gesture has to bring them back before their own
    // Hide button can be tried.
    Gesture();
    ASSERT_TRUE(Active(kCheats));
    TapPath(std::string(kCheats) + "/Hide");
    EXPECT_FALSE(Active(kCheats));
}

}  // namespace
}  // namespace Torvask::Testing
