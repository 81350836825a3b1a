// The developer tools of a run on the game's content: the cheat gesture that shows the HUD's developer button, the
// cheats, and the developer panel the button opens (scene test/RunScreens, and the game scene for the time scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/progression/Class.h"
#include "combat/progression/ClassManager.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "screens/developer/CheatTool.h"
#include "screens/developer/DebugGamePlayPopup.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/PauseGamePopup.h"
#include "stages/account/AdventureData.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/Chapters.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DebugUtils::CheatTool;

// Screen points of the 540×960 test screen, in pixels from the lower-left corner.
constexpr Engine::Vector2 kTopRight{405, 720};
// These points are the centres of the quarters: 135 and 405 across, 240 and 720 up. A change of
// the test screen's size has to be carried over to them.
constexpr Engine::Vector2 kTopLeft{135, 720};
constexpr Engine::Vector2 kBotRight{405, 240};
constexpr Engine::Vector2 kBotLeft{135, 240};
// x = 270 is exactly half of 540, and in the next point y = 480 is half of 960. A point on such a
// line belongs to neither side.
constexpr Engine::Vector2 kOnVerticalHalf{270, 720};
constexpr Engine::Vector2 kOnHorizontalHalf{135, 480};
// Has to match the tapSequence that the scene gives the cheat tool. Its second half repeats its
// first, which the pause case below relies on.
const std::vector<Engine::Vector2> kSequence = {kTopRight, kTopLeft, kBotRight, kBotLeft,
                                                kTopRight, kTopLeft, kBotRight, kBotLeft};

// Opens the run's screens and takes the three objects the tests work with: the popup controller,
// the cheat tool and the developer panel. Input goes in as pointer events, the tool answers by
// switching the debug container, and the button in that container opens the panel. Tests that are
// not about the gesture call the cheats directly or start from OpenPanel.
class RunDeveloperToolsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OpenScene("test/RunScreens");
        controller = &Get<UI::GamePopupController>("Interface (Clone)/Popups");
        cheats = &Get<CheatTool>("Interface (Clone)/CheatTool");
        panel = controller->GetPopup<DebugGamePlayPopup>();
        ASSERT_NE(panel, nullptr);
        StepFrames(1);
    }

    // A press and release at a screen point, a frame each.
    static void Press(Engine::Vector2 at) {
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        StepFrames(1);
        Engine::Input::Queue({0, Engine::PointerAction::Up, at});
        StepFrames(1);
    }
    static void PressAll(const std::vector<Engine::Vector2>& points) {
        for (Engine::Vector2 at : points)
            Press(at);
    }
    Engine::GameObject& DebugContainer() const { return *controller->debugContainer.Get(); }
    // Asks for an alpha of exactly 1, so a popup still fading in does not count as shown.
    static bool Shown(const Kelvane::UI::Popups::BasePopup& popup) {
        return popup.gameObject().activeSelf() && popup.canvasGroup->alpha() == 1.0f;
    }
    // The gesture shows the developer button when it is hidden; its tap opens the panel.
    void OpenPanel() {
        // The gesture is a toggle: sent while the button is already visible, it would hide it and
        // the tap below would have no target.
        if (!DebugContainer().activeSelf())
            PressAll(kSequence);
        ASSERT_TRUE(DebugContainer().activeSelf());
        Tap(*Find("Interface (Clone)/Popups/Gameplay/SafeArea/Top/Debug/Developer"));
        // Long enough for the fade to end, which the exact alpha in Shown requires.
        StepSeconds(0.5f);
        ASSERT_TRUE(Shown(*panel));
    }

    UI::GamePopupController* controller = nullptr;
    CheatTool* cheats = nullptr;
    DebugGamePlayPopup* panel = nullptr;
};

TEST_F(RunDeveloperToolsTest, TheEightTapGestureShowsAndHidesTheDeveloperButton) {
    struct Case {
        const char* name;
        std::vector<Engine::Vector2> before;  // presses, then a pause of `pause` seconds, then `after`
        float pause;
        std::vector<Engine::Vector2> after;
        bool shown;
        // The taps matched so far. It goes back to 0 when the sequence is completed, so 0 together
        // with a shown button means a full match.
        int tapCount;
    };
    // In the second case the repeated top left comes while bottom right is awaited: the count
    // stays at 2 and the remaining six presses complete it. In the third, four taps are dropped by
    // the pause and the next four count from the start, giving 4 and no button. In the fourth the
    // first tap counts and the two on the lines do not, leaving 1. The last sends 16 presses,
    // which show the button and hide it again.
    const std::vector<Case> cases = {
        {"the sequence", kSequence, 0, {}, true, 0},
        {"a press in the wrong quarter leaves the count",
         {kTopRight, kTopLeft, kTopLeft, kBotRight, kBotLeft, kTopRight, kTopLeft, kBotRight, kBotLeft},
         0,
         {},
         true,
         0},
        {"a pause of 0.6 s starts it over",
         {kTopRight, kTopLeft, kBotRight, kBotLeft},
         0.6f,
         {kTopRight, kTopLeft, kBotRight, kBotLeft},
         false,
         4},
        {"points on a half line are in no quarter", {kTopRight, kOnVerticalHalf, kOnHorizontalHalf}, 0, {}, false, 1},
        {"a second completion hides it", kSequence, 0, kSequence, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Puts the tool back to its start, with the button hidden, since an earlier case may have
        // left it showing.
        cheats->Initialize();
        ASSERT_FALSE(DebugContainer().activeSelf()) << "hidden at start";
        PressAll(test.before);
        StepSeconds(test.pause);
        PressAll(test.after);
        EXPECT_EQ(DebugContainer().activeSelf(), test.shown);
        EXPECT_EQ(cheats->tapCount, test.tapCount);
        // Longer than the pause that restarts the count, so no tap of this case can join the next
        // one's sequence.
        StepSeconds(1.0f);
    }
}

TEST_F(RunDeveloperToolsTest, ASequenceThatIsNotEightQuartersIsOneErrorAndThePanelNeverOpens) {
    using Sequence = std::vector<std::string>;
    // Eight valid names, used as the base for the list with one unknown name. The three lists
    // tried are empty, one short, and of the right length with a bad entry.
    const Sequence good(8, "TopRight");
    Sequence unknown = good;
    unknown[5] = "TopMiddle";
    for (const Sequence& sequence : {Sequence{}, Sequence(7, "TopRight"), unknown}) {
        // A new capture for each list, so its error count starts from zero.
        Engine::LogCapture log;
        cheats->tapSequence = sequence;
        // The list is checked here, so the new sequence has to be in place before the call.
        cheats->Initialize();
        EXPECT_TRUE(log.Contains("tapSequence", Engine::LogLevel::Error));
        // Two full gestures of eight taps, one following the names the broken lists are made of
        // and one the scene's usual order. Neither may get through.
        PressAll(std::vector<Engine::Vector2>(8, kTopRight));
        PressAll(kSequence);
        EXPECT_FALSE(DebugContainer().activeSelf());
        // Still one error after 16 presses: the list is reported when it is checked, not again at
        // each tap.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    }
}

TEST_F(RunDeveloperToolsTest, CheatsArePlainSetsWithTheirSaveAndEvents) {
    auto* gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    auto* diamond = Asset<Kelvane::Variables::ShortDoubleVariable>("diamond");
    gold->SetValue(999.0);
    diamond->SetValue(5.0);
    // Listening starts after the gold is set to 999, so the journal holds the cheat's change
    // alone.
    Listen(gold, "gold");
    cheats->AddGold();
    EXPECT_DOUBLE_EQ(gold->Value().Value(), 1999.0);
    // 1.999 thousand is rounded to the nearest, not cut to 1k.
    EXPECT_EQ(gold->Value().ToString(), "2k");
    // Reads the saved value by the variable's id, past the variable itself, to show that the cheat
    // also reached the save data.
    EXPECT_DOUBLE_EQ(Kelvane::DataStorage::GameData::Get<Kelvane::DataType::ShortDouble>(gold->id, {}).Value(), 1999.0)
        << "saved";
    EXPECT_EQ(journal.Take().size(), 1u) << "its change event";
    cheats->AddDiamond();
    EXPECT_DOUBLE_EQ(diamond->Value().Value(), 105.0);
    auto* account = Asset<AdventureData>("adventureData");
    // The step to level 2 is worked out from a fresh account, so the start is made certain first.
    ASSERT_EQ(account->Level(), 1);
    cheats->AddExp();
    EXPECT_EQ(account->Level(), 2) << "100 experience fills the first level's 100";

    auto* classes = Asset<ClassManager>("classManager");
    auto* artifacts = Asset<Artifacts>("artifacts");
    cheats->UnlockAllClass();
    cheats->UnlockAllArtifact();
    for (Class* heroClass : classes->classes)
        EXPECT_TRUE(heroClass->Unlocked()) << heroClass->name();
    for (Artifact* artifact : artifacts->artifacts)
        EXPECT_TRUE(artifact->Unlocked()) << artifact->name();

    auto* chapters = Asset<Chapters>("chapters");
    ASSERT_FALSE(chapters->chapters.empty());
    cheats->UnlockAllChapters();
    // Drops the values held in memory, so the answers of Won below have to come from what the
    // cheat wrote to the file. It stands last because the other saved values go with it.
    Kelvane::DataStorage::GameData::Clear();
    for (const Chapter* chapter : chapters->chapters)
        EXPECT_TRUE(chapter->Won()) << chapter->name() << ": won, in the save file";
}

TEST_F(RunDeveloperToolsTest, ConfirmAppliesEachFieldThatHoldsAFiniteNumberThenResumesAndCloses) {
    auto* hp = Asset<Kelvane::Variables::FloatVariable>("playerHp");
    auto* atk = Asset<StatModifier>("debugAtkModifier");
    auto* move = Asset<StatModifier>("debugMoveSpeedModifier");
    Heard<float>& timeScale = Listen(Asset<Kelvane::Events::FloatEvent>("setTimeScaleEvent"), "timeScale");
    Listen(Asset<Kelvane::Events::BooleanEvent>("pauseGameEvent"), "pause");
    // Counts the entries instead of looking for one, so a modifier put into its stat's talent
    // layer twice would be noticed.
    const auto talents = [](const StatModifier* modifier) {
        const auto& list = modifier->stat->TalentModifiers();
        return std::count(list.begin(), list.end(), modifier);
    };
    struct Case {
        const char* name;
        const char* atk;
        const char* hp;
        const char* move;
        const char* timeScale;
        float atkAfter, hpAfter, moveAfter;  // NaN: not in the talent layer
        // The events in order: the pause when the panel opens, the time scale if one was accepted,
        // and the resume when it closes. The scale therefore goes out while the game is still
        // paused.
        std::vector<std::string> raised;
        int errors;
    };
    // NaN equals nothing, not even itself, so the cases that use it are told apart with isnan and
    // not by comparison.
    const float none = std::nanf("");
    // An hp of 80 is the value set before each case and means untouched. The comma in 1,000.5 is
    // read as a thousands separator. Fields stand apart from one another: abc and NaN are passed
    // over silently while the 50 beside them is applied. A time scale of -1 is a finite number but
    // out of range, so it logs one error and raises nothing, and the attack of 3 still goes in.
    const std::vector<Case> cases = {
        {"empty fields change nothing", "", "", "", "", none, 80, none, {"pause:true", "pause:false"}, 0},
        {"every field",
         "12",
         "1,000.5",
         "1.5",
         "2",
         12,
         1000.5f,
         1.5f,
         {"pause:true", "timeScale:2.000000", "pause:false"},
         0},
        {"a bad field leaves its value",
         "abc",
         "50",
         "NaN",
         "0.5",
         none,
         50,
         none,
         {"pause:true", "timeScale:0.500000", "pause:false"},
         0},
        {"infinities are no numbers",
         "Infinity",
         "-Infinity",
         "",
         "Infinity",
         none,
         80,
         none,
         {"pause:true", "pause:false"},
         0},
        {"a negative time scale is refused and logged",
         "3",
         "",
         "",
         "-1",
         3,
         80,
         none,
         {"pause:true", "pause:false"},
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (StatModifier* modifier : {atk, move}) {
            // The modifiers are assets that keep their state between cases. Without this, the 12
            // and 1.5 of the full case would still be in the talent layer when a later case
            // expects nothing there.
            modifier->DeactivateTalent();
            modifier->modifyValue = 0;
        }
        hp->SetValue(80);
        // Throws away what was heard so far. It comes before the panel opens because the expected
        // events begin with that opening's pause.
        journal.Take();
        OpenPanel();
        // The four fields are written in every case, empty ones too, because showing the panel
        // does not clear the time scale.
        panel->atkField->SetText(test.atk);
        panel->hpField->SetText(test.hp);
        panel->moveSpeedField->SetText(test.move);
        panel->timeScaleField->SetText(test.timeScale);
        // Started after the panel has opened, so the count covers the confirmation and the
        // closing.
        Engine::LogCapture log;
        Tap(*Find("Interface (Clone)/Popups/DebugGamePlayPopup/SafeArea/Panel/Confirm"));
        // Lets the closing finish before the controller and the journal are checked.
        StepSeconds(0.5f);
        EXPECT_FALSE(controller->Contains(*panel)) << "closed";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), static_cast<size_t>(test.errors));
        EXPECT_FLOAT_EQ(hp->Value(), test.hpAfter);
        for (auto [modifier, expected] : {std::pair{atk, test.atkAfter}, std::pair{move, test.moveAfter}}) {
            EXPECT_EQ(talents(modifier), std::isnan(expected) ? 0 : 1) << modifier->name();
            if (!std::isnan(expected)) {
                EXPECT_FLOAT_EQ(modifier->modifyValue, expected) << modifier->name();
            }
        }
        EXPECT_EQ(journal.Take(), test.raised);
    }
    EXPECT_GT(timeScale.count, 0);

    // A second show empties the fields but the time scale's.
    panel->timeScaleField->SetText("0.5");
    panel->atkField->SetText("7");
    // The texts were put in while the panel was closed, so it is the showing that empties the
    // attack field and leaves the time scale.
    OpenPanel();
    EXPECT_EQ(panel->atkField->text(), "");
    EXPECT_EQ(panel->timeScaleField->text(), "0.5");
}

TEST_F(RunDeveloperToolsTest, ReplayLoadsTheGameSceneAgainBehindTheLoadingScreen) {
    Listen(Asset<Kelvane::Events::LoadingScreenEvent>("loadingScreenEvent"), "load");
    OpenPanel();
    journal.Take();
    // The open scene is test/RunScreens, yet the request names GameScene, so the target is not
    // taken from the active scene.
    Tap(*Find("Interface (Clone)/Popups/DebugGamePlayPopup/SafeArea/Panel/Replay"));
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"load:GameScene 2"});
}

// In the game scene the launcher owns the time scale: the one set on the panel is the one every later pause returns
// to, and typing reaches the fields from the keyboard.
class GameSceneDeveloperToolsTest : public ScreenTest {};

TEST_F(GameSceneDeveloperToolsTest, ATimeScaleTypedOnThePanelSurvivesEveryLaterPause) {
    auto load = Engine::SceneManager::LoadSceneAsync("GameScene");
    // Waits ten frames at most, so a load that hangs ends in the failed assertion below.
    for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
        StepFrames(1);
    ASSERT_TRUE(load->isDone());
    StepFrames(2);
    UI::GamePopupController* controller = nullptr;
    // Searches below the scene's root objects, so the test does not depend on where this scene
    // keeps its controller.
    for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
        if (auto* found = root->GetComponentInChildren<UI::GamePopupController>())
            controller = found;
    }
    ASSERT_NE(controller, nullptr);
    auto* panel = controller->GetPopup<DebugGamePlayPopup>();
    ASSERT_NE(panel, nullptr);
    // Opens the panel directly, as the gesture and the button have their own tests.
    controller->ShowDebugGamePlayPopup();
    StepSeconds(0.5f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "paused while the panel shows";

    // The tap focuses the field so that the queued characters go to it. Both have to work while
    // the time scale is 0.
    Tap(panel->timeScaleField->gameObject());
    Engine::Input::QueueText("0.5");
    StepFrames(1);
    EXPECT_EQ(panel->timeScaleField->text(), "0.5");
    // The new scale arrives during the pause, so it has to be remembered and take effect when
    // closing the panel resumes the game.
    panel->OnClickConfirm();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);

    // Two rounds, because a pause must neither store its own 0 as the scale to return to nor fall
    // back to 1 on resuming. The second round starts from the value the first one restored.
    for (int pause = 0; pause < 2; ++pause) {
        controller->Show<UI::PauseGamePopup>(true, Kelvane::UI::Popups::BasePopupController::ShowAction::PauseCurrent);
        StepSeconds(0.5f);
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        controller->GetPopup<UI::PauseGamePopup>()->Close();
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f) << "after pause " << pause;
    }
}

}  // namespace
}  // namespace Torvask::Testing
