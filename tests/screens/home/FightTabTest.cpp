// The fight tab's stage carousel on the real home scene: the current stage on a show, the arrows and the play
// button, the strip's approach to its target, the cards' looks and the start of a run.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "screens/chapters/SelectChapterPopup.h"
#include "screens/home/FightTab.h"
#include "stages/chapter/Chapter.h"
#include "stages/effects/LevelSelectButton.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"
#include "tests/screens/home/HomeTest.h"

namespace Torvask::Testing {
namespace {

// Covers the fight tab from a saved state to the start of a run. Levels, the current id and the
// loading event are assets fetched before any scene opens, so a test can first change wins, the
// saved id or the list itself and then call Open, which fills in the tab. From there a test clicks
// or steps frames and compares three views of one choice: the id variable, the tab's TempLevel and
// what is active on the page. What the tab asks of the loading screen arrives in the journal under
// "load".
class FightTabTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        levels = Asset<Levels>("levels");
        currentId = Asset<Kelvane::Variables::StringVariable>("currentLevelId");
        Listen(Asset<Kelvane::Events::LoadingScreenEvent>("loadingScreenEvent"), "load");
    }
    // Has to run before tab or Strip() is used, since tab is null until then. A test may call it
    // again, as the table in the first test does, and the pointer is looked up anew each time.
    void Open() {
        OpenHome();
        tab = &Get<UI::FightTab>(Page("Fight"));
    }
    // Hides and shows the tab again, as leaving it and coming back does.
    void ShowAgain() {
        // The detour is needed: the fight page goes inactive while another tab is selected, so the
        // second tap is a real show that reads the stages again.
        TapTab("Hero");
        TapTab("Fight");
    }
    // The order is play, left, right, in the braces of each expectation as well. The defaulted
    // comparison lets one EXPECT_EQ check all three.
    struct Shown {
        bool play, left, right;
        bool operator==(const Shown&) const = default;
    };
    // Not to be mixed up with tab->Buttons(), which returns the stage cards.
    Shown Buttons() const {
        return {Active(Page("Fight/Play")), Active(Page("Fight/Left")), Active(Page("Fight/Right"))};
    }
    Engine::RectTransform& Strip() const { return *tab->container; }

    Levels* levels = nullptr;
    Kelvane::Variables::StringVariable* currentId = nullptr;
    UI::FightTab* tab = nullptr;
};

TEST_F(FightTabTest, ShowingTheTabPicksTheCurrentStage) {
    // The ids, the arrows and the fixed indexes 0 and 1 below all assume exactly three stages.
    ASSERT_EQ(levels->levels.size(), 3u);
    struct Case {
        const char* what;
        const char* savedId;
        const char* expectedId;
        Shown expected;
    };
    // The fresh save has to be the first row: a null id leaves the variable untouched, and the
    // later rows write to it.
    const Case cases[] = {
        {"a fresh save", nullptr, "Stage_1", {true, false, true}},
        {"an unknown id", "Stage_9", "Stage_1", {true, false, true}},
        {"the last stage, unlocked", "Stage_3", "Stage_3", {true, true, false}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.savedId)
            currentId->SetValue(row.savedId);
        // The id is wrapped in a string so that text is compared and not pointers, with null
        // turned into an empty string first. Stages 1 and 2 count as won in the last row only,
        // which is what unlocks stage 3.
        levels->levels[1]->SetWon(std::string(row.savedId ? row.savedId : "") == "Stage_3");
        levels->levels[0]->SetWon(levels->levels[1]->Won());
        Open();
        EXPECT_EQ(currentId->Value(), row.expectedId);
        EXPECT_EQ(tab->TempLevel()->id, row.expectedId);
        EXPECT_EQ(Buttons(), row.expected);
        // An Index of 2 gives -1600. No frame is stepped here after Open, so a strip still sliding
        // into place would fail.
        EXPECT_FLOAT_EQ(Strip().anchoredPosition().x, -800.0f * static_cast<float>(tab->TempLevel()->Index))
            << "placed at once";
    }
}

TEST_F(FightTabTest, TheArrowsStepThroughTheStagesAndStopAtTheEnds) {
    Open();
    // The handler is called directly because the left arrow is inactive on the first stage, so the
    // stop at the end has to be in the handler itself.
    tab->OnLeftClicked();
    EXPECT_EQ(currentId->Value(), "Stage_1") << "nothing left of the first stage";
    tab->OnRightClicked();
    EXPECT_EQ(currentId->Value(), "Stage_2") << "written at once";
    EXPECT_EQ(tab->TempLevel()->id, "Stage_2");
    // Stage 2 is locked while stage 1 is not won: its card stays, grey and locked, and play hides.
    EXPECT_EQ(Buttons(), (Shown{false, true, true}));
    // This reference is read again after ShowAgain, so the test also relies on the next show
    // updating the same cards instead of building new ones.
    LevelSelectButton& card = *tab->Buttons()[1];
    EXPECT_EQ(card.building->color(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(card.lockedIcon->activeSelf());
    EXPECT_FALSE(card.playerUI->activeSelf());
    // The first click goes from stage 2 to stage 3, the second has nowhere to go.
    tab->OnRightClicked();
    tab->OnRightClicked();
    EXPECT_EQ(currentId->Value(), "Stage_3") << "nothing right of the last stage";
    EXPECT_EQ(Buttons(), (Shown{false, true, false}));
    // Winning stage 1 and 2 while away unlocks the cards at the next show.
    levels->levels[0]->SetWon(true);
    levels->levels[1]->SetWon(true);
    ShowAgain();
    EXPECT_EQ(tab->TempLevel()->id, "Stage_3");
    EXPECT_EQ(Buttons(), (Shown{true, true, false}));
    EXPECT_EQ(card.building->color(), (Engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(card.lockedIcon->activeSelf());
    EXPECT_TRUE(card.playerUI->activeSelf());
}

TEST_F(FightTabTest, TheStripBendsTowardsItsTargetByTheFrameTime) {
    Open();
    struct Case {
        float dt;
        float expectedX;  // from x = 0 towards -800, y from 120 towards 0
    };
    // The step is the remaining distance times min(10 × dt, 1). A frame of 1/60 s covers a sixth,
    // about -133, and 0.05 s covers half. At 0.5 s the product is 5, and without the limit of 1
    // the strip would shoot to -4000.
    const Case cases[] = {{1.0f / 60, -800.0f / 6}, {0.05f, -400.0f}, {0.1f, -800.0f}, {0.5f, -800.0f}, {0.0f, 0.0f}};
    tab->OnRightClicked();
    for (const Case& row : cases) {
        // Each row starts from the same place, as the row before has already moved the strip.
        Strip().SetAnchoredPosition({0, 120});
        Engine::Testing::EngineTest::StepFrames(1, row.dt);
        EXPECT_NEAR(Strip().anchoredPosition().x, row.expectedX, 0.5f) << "dt " << row.dt;
        // The height follows the same factor: after 1/60 s, 120 has fallen to 100, after 0.05 s to
        // 60.
        EXPECT_NEAR(Strip().anchoredPosition().y, 120.0f * (1.0f - std::min(row.dt * 10, 1.0f)), 0.1f)
            << "dt " << row.dt;
    }
    // The factor reads scaled time: with time stopped the strip stands still.
    Strip().SetAnchoredPosition({0, 0});
    Engine::Time::SetTimeScale(0);
    StepFrames(5);
    EXPECT_FLOAT_EQ(Strip().anchoredPosition().x, 0.0f);
    // The time scale is global and would otherwise stay at zero after this test.
    Engine::Time::SetTimeScale(1);
}

TEST_F(FightTabTest, TheCardsAreNumberedAndCentredAtTheirPitch) {
    Open();
    ASSERT_EQ(tab->Buttons().size(), 3u);
    // Screen pixels for one unit of a 1080 wide layout. The tolerance below is two such units, so
    // a 540 pixel screen allows one pixel.
    const float unit = static_cast<float>(Engine::Screen::width()) / 1080.0f;
    for (int i = 0; i < 3; ++i) {
        LevelSelectButton& card = *tab->Buttons()[static_cast<size_t>(i)];
        EXPECT_EQ(card.stageTxt->text(), "Stage " + std::to_string(i + 1));
        EXPECT_EQ(card.building->sprite(), levels->levels[static_cast<size_t>(i)]->buildingUI);
        // With the strip at -800 × i, card i is in the middle of the screen.
        Strip().SetAnchoredPosition({-800.0f * static_cast<float>(i), 0});
        EXPECT_NEAR(CentreOf(card.gameObject()).x, static_cast<float>(Engine::Screen::width()) / 2, 2 * unit) << i;
    }
}

TEST_F(FightTabTest, PlayAsksTheLoadingScreenForTheGameScene) {
    Open();
    // Empties the journal, so the comparison after the tap sees nothing from the opening.
    journal.Take();
    Tap(*Find(Page("Fight/Play")));
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"load:GameScene 2"});
    EXPECT_FALSE(Active(Page("Fight/Developer")));
}

TEST_F(FightTabTest, TheChaptersButtonOpensTheChapterSelectionInPlaceOfTheTabs) {
    Open();
    journal.Take();
    auto* chapters = controller->GetPopup<UI::SelectChapterPopup>();
    ASSERT_NE(chapters, nullptr);
    EXPECT_FALSE(chapters->gameObject().activeSelf());
    const std::string tabs = "Interface (Clone)/Popups/TabPopup";
    auto& tabsLook = Get<Engine::CanvasGroup>(tabs);
    // The second round shows that closing leaves everything ready for another opening.
    for (int round = 0; round < 2; ++round) {
        Tap(*Find(Page("Fight/Chapters")));
        StepFrames(1);
        EXPECT_EQ(controller->Current(), chapters);
        EXPECT_TRUE(chapters->gameObject().activeSelf());
        EXPECT_EQ(chapters->tempChapter, Asset<Chapter>("Chapter_1"));
        EXPECT_EQ(tabsLook.alpha(), 0) << "the tabs wait under it, hidden at once";
        // The tabs stay in the controller while they are hidden, which is why closing the chapters
        // alone makes them current again.
        EXPECT_TRUE(controller->Contains(Get<Kelvane::UI::Popups::BasePopup>(tabs)));
        // Closed, the tabs come back.
        Tap(*Find("Interface (Clone)/Popups/SelectChapterPopup/SafeArea/Panel/Close"));
        StepSeconds(0.5f);
        EXPECT_FALSE(chapters->gameObject().activeSelf()) << round;
        EXPECT_EQ(controller->Current(), &Get<Kelvane::UI::Popups::BasePopup>(tabs)) << round;
        EXPECT_EQ(tabsLook.alpha(), 1) << round;
    }
    Tap(*Find(Page("Fight/Chapters")));
    StepFrames(1);
    Tap(*chapters->selectButton);
    // The journal was last emptied before the two rounds, so this single entry also proves that
    // opening and closing the selection asked for no scene.
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"load:ChapterScene 2"});
}

TEST_F(FightTabTest, WithNoStagesTheCarouselIsIdle) {
    // Emptied before Open, because the tab picks its stage when it is shown.
    levels->levels.clear();
    Open();
    EXPECT_EQ(tab->TempLevel(), nullptr);
    EXPECT_EQ(Buttons(), (Shown{false, false, false}));
    // With TempLevel null, both the click and the frames after it must do without a stage, and the
    // strip must stay at zero.
    tab->OnRightClicked();
    StepFrames(3);
    EXPECT_FLOAT_EQ(Strip().anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace Torvask::Testing
