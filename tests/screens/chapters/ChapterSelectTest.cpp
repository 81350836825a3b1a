// The chapter selection and the time chests on the chapter content: chests by best time (closed, claimable and
// shaking, claimed once and open after), preview chests, their placement and the best-time bar, and the chapter
// carousel's arrows, cards and start.
#include <gtest/gtest.h>

#include "engine/anim/SkeletalGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/variables/Variables.h"
#include "screens/chapters/ChapterReward.h"
#include "screens/chapters/ChapterSelectButton.h"
#include "screens/chapters/SelectChapterPopup.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/Chapters.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {
namespace {

using UI::ChapterReward;
using UI::ChestChapterReward;

// SetUp fixes the chest configs and Open loads the scene and takes the popup and its strip from
// it. Tests then change the chapter or its configs and call strip->Set again, because the strip
// shows a change only when it is set anew. Whatever has to be in the chapter list when the buttons
// are built goes in before Open.
class ChapterSelectTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        chapter = Asset<Chapter>("Chapter_1");
        // A copy of the list, so chests[i] still reaches the three configs after a test replaces
        // or clears chapter->rewardConfigs.
        chests = chapter->rewardConfigs;
        ASSERT_EQ(chests.size(), 3u);
        // 150 s is no whole minute and lies off the middle between 60 s and 180 s, so it tells
        // truncation from rounding and placing by time from even spacing.
        chests[1]->second = 150;
    }
    // Returns void because the ASSERT macros leave the function they stand in with a plain return.
    void Open() {
        OpenScene("test/ChapterSelect");
        StepFrames(1);
        controller = &Get<Kelvane::UI::Popups::BasePopupController>("ChapterSelectRoot (Clone)/Popups");
        popup = controller->GetPopup<UI::SelectChapterPopup>();
        ASSERT_NE(popup, nullptr);
        strip = popup->chapterReward.Get();
        ASSERT_NE(strip, nullptr);
    }
    static float X(const ChestChapterReward& chest) {
        return static_cast<const Engine::RectTransform&>(chest.transform()).anchoredPosition().x;
    }
    // Needs both the button and the shaking, so a false result says that at least one is off, not
    // that both are.
    static bool Claimable(const ChestChapterReward& chest) {
        return chest.rippleButton->isInteractable && chest.animation->enabled();
    }
    // Asks for the open picture without the closed one. Showing both, or neither, does not count
    // as opened.
    static bool Opened(const ChestChapterReward& chest) {
        return chest.open->activeSelf() && !chest.close->activeSelf();
    }

    Chapter* chapter = nullptr;
    std::vector<ChapterRewardConfig*> chests;
    Kelvane::UI::Popups::BasePopupController* controller = nullptr;
    UI::SelectChapterPopup* popup = nullptr;
    ChapterReward* strip = nullptr;
};

TEST_F(ChapterSelectTest, ChestsFollowTheBestTimeAndAreClaimedOnce) {
    Open();
    ChestChapterReward& wood = *strip->chestWood;
    ChestChapterReward& rare = *strip->chestRare;
    ChestChapterReward& gold = *strip->chestGold;
    // No play time has been set yet, so the three chests are shown but closed and the bar is
    // empty.
    strip->Set(*chapter);
    EXPECT_EQ(wood.chestTime->text(), "1 MIN");
    EXPECT_EQ(rare.chestTime->text(), "2 MIN") << "150 s in whole minutes";
    EXPECT_EQ(gold.chestTime->text(), "3 MIN");
    EXPECT_EQ(wood.chestText->text(), "x1");
    EXPECT_EQ(X(wood), -246);
    // The strip runs from -246 at 60 s to 246 at 180 s: -246 + 492 * (150 - 60) / 120 = 123.
    EXPECT_EQ(X(rare), 123) << "three quarters of the way from the first chest's time to the last's";
    EXPECT_EQ(X(gold), 246);
    for (ChestChapterReward* chest : {&wood, &rare, &gold}) {
        EXPECT_TRUE(chest->gameObject().activeSelf());
        EXPECT_FALSE(Claimable(*chest));
        EXPECT_TRUE(chest->close->activeSelf());
    }
    EXPECT_FLOAT_EQ(strip->progress->fillAmount(), 0);

    chapter->SetPlayTime(130);
    strip->Set(*chapter);
    EXPECT_TRUE(Claimable(wood));
    EXPECT_FALSE(Claimable(rare));
    // The bar starts at the first chest's time, not at zero: (130 - 60) / (180 - 60) = 70 / 120,
    // about 0.58.
    EXPECT_NEAR(strip->progress->fillAmount(), 70.0f / 120.0f, 1e-5);

    std::vector<std::string> journal;
    int shown = 0;
    struct Count : Kelvane::Events::IEventListener<> {
        int* n;
        void OnEventRaised() override { ++*n; }
    } counter;
    counter.n = &shown;
    auto* showRewards = Asset<Kelvane::Events::Event>("showRewardPopupEvent");
    showRewards->AddListener(counter);
    // Three clicks but one claim: the second finds the wood chest already received, and the rare
    // one needs 150 s against a best time of 130 s. The event count and the reward count below
    // both rest on this.
    wood.OnClicked();
    wood.OnClicked();
    rare.OnClicked();
    // The listener is a local handed over by reference while the event is an asset that outlives
    // it, so it is taken off before it goes out of scope.
    showRewards->RemoveListener(counter);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(chests[0]->Received());
    EXPECT_FALSE(chests[1]->Received()) << "not reached";
    auto* rewards = Asset<RewardDataCollection>("rewardCollection");
    ASSERT_EQ(rewards->Count(), 1);
    EXPECT_EQ((*rewards)[0].Type, RewardType::ChestWood);
    EXPECT_TRUE(Opened(wood));
    EXPECT_FALSE(Claimable(wood));

    // Past the last chest's 180 s, where the unclamped share would be 140 / 120. The bar stops at
    // 1.
    chapter->SetPlayTime(200);
    strip->Set(*chapter);
    EXPECT_TRUE(Opened(wood)) << "open on every later showing";
    EXPECT_FALSE(wood.chestText->gameObject().activeSelf());
    EXPECT_TRUE(Claimable(rare));
    EXPECT_TRUE(Claimable(gold));
    EXPECT_FLOAT_EQ(strip->progress->fillAmount(), 1);

    // The rare and gold chests were claimable a moment ago with the same best time, so the flag
    // alone makes the difference. The wood chest is left out because it is already open.
    strip->isPreview = true;
    strip->Set(*chapter);
    for (ChestChapterReward* chest : {&rare, &gold})
        EXPECT_FALSE(Claimable(*chest)) << "a preview never lets a chest be claimed";
    // Calls the handler directly, past the disabled button, so the refusal has to come from the
    // handler itself.
    rare.OnClicked();
    EXPECT_FALSE(chests[1]->Received());
}

TEST_F(ChapterSelectTest, FewerChestConfigsPlaceTheirOwnChests) {
    Open();
    ChestChapterReward& wood = *strip->chestWood;
    ChestChapterReward& rare = *strip->chestRare;
    ChestChapterReward& gold = *strip->chestGold;

    // One config holding all three kinds: each chest by its own config's time, spread evenly; the bar full once
    // the one time is reached.
    ChapterRewardConfig* all = chests[0];
    // The order here is the order on the strip from left to right: gold, rare, wood. The three
    // share one time, so there is no span to place them by and they are spread evenly.
    all->rewards = {{RewardType::ChestGold, nullptr, 1.0, 0},
                    {RewardType::ChestRare, nullptr, 2.0, 0},
                    {RewardType::ChestWood, nullptr, 3.0, 0}};
    chapter->rewardConfigs = {all};
    strip->Set(*chapter);
    EXPECT_EQ(X(gold), -246);
    EXPECT_EQ(X(rare), 0);
    EXPECT_EQ(X(wood), 246);
    // The wood chest's own count is 3, yet the text shows the 1 of the gold chest that leads the
    // list.
    EXPECT_EQ(wood.chestText->text(), "x1") << "each chest counts the config's first chest";
    EXPECT_FLOAT_EQ(strip->progress->fillAmount(), 0);
    // Exactly the config's time, which counts as reached. With a single time the bar has no span
    // to fill and steps from 0 to 1.
    chapter->SetPlayTime(60);
    strip->Set(*chapter);
    EXPECT_FLOAT_EQ(strip->progress->fillAmount(), 1);

    // Two chests sit at both ends; no chests: nothing shown and an empty bar.
    chapter->rewardConfigs = {chests[1], chests[2]};
    // The span is now 150 s to 180 s, so the rare chest moves from the middle to the left end, and
    // the wood chest, named by neither config, is hidden.
    strip->Set(*chapter);
    EXPECT_FALSE(wood.gameObject().activeSelf());
    EXPECT_EQ(X(rare), -246);
    EXPECT_EQ(X(gold), 246);
    chapter->rewardConfigs.clear();
    strip->Set(*chapter);
    for (ChestChapterReward* chest : {&wood, &rare, &gold})
        EXPECT_FALSE(chest->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(strip->progress->fillAmount(), 0);
}

TEST_F(ChapterSelectTest, TheCarouselStepsThroughTheChaptersAndStartsTheChosenOne) {
    // A second chapter, locked until the first is won, with no chests of its own.
    auto* second = Keep<Chapter>("test chapter 2");
    second->id = "Chapter_T";
    // Borrows the first chapter's card art, so the second button has something to show and its
    // locked material can be checked.
    second->ui = chapter->ui;
    auto* chapters = Asset<Chapters>("chapters");
    chapters->chapters.push_back(second);
    // Cleared once the list holds both chapters and before the scene opens, since the buttons are
    // counted right after Open.
    chapters->initialized = false;
    Open();
    ASSERT_EQ(popup->buttons.size(), 2u);
    EXPECT_EQ(popup->buttons[0]->chapter, chapter);
    EXPECT_EQ(popup->buttons[0]->container->childCount(), 1);
    EXPECT_TRUE(popup->buttons[0]->chapterUI);
    controller->Show(*popup, false, Kelvane::UI::Popups::BasePopupController::ShowAction::PauseCurrent);
    StepFrames(1);
    EXPECT_EQ(popup->tempChapter, chapter);
    EXPECT_TRUE(popup->selectButton->activeSelf());
    // An arrow is hidden where there is no chapter on its side: here the left one, and the right
    // one after the step to the last chapter.
    EXPECT_FALSE(popup->leftArrow->activeSelf());
    EXPECT_TRUE(popup->rightArrow->activeSelf());
    EXPECT_FALSE(popup->buttons[1]->button->isInteractable);
    EXPECT_TRUE(popup->buttons[1]->lockIcon->activeSelf());
    // Compares pointers, so the card must use the shared material asset itself and not a copy of
    // it.
    EXPECT_EQ(popup->buttons[1]->chapterUI->material(), Asset<Engine::Material>("chapterCardLockedMaterial"));

    popup->OnRightClicked();
    EXPECT_EQ(popup->tempChapter, second);
    EXPECT_FALSE(popup->selectButton->activeSelf()) << "a locked chapter cannot start";
    EXPECT_TRUE(popup->leftArrow->activeSelf());
    EXPECT_FALSE(popup->rightArrow->activeSelf());
    EXPECT_FALSE(strip->chestWood->gameObject().activeSelf()) << "the second chapter's (no) chests";
    // The choice, arrows and chests change within the click, while the container slides over the
    // following frames. One step moves it 700 to the left.
    StepFrames(60);
    EXPECT_NEAR(popup->container->anchoredPosition().x, -700, 1);
    // The button is hidden, so the handler is called directly. It has to refuse the locked chapter
    // and leave the popup shown.
    popup->Select();
    EXPECT_TRUE(controller->Contains(*popup));

    // No frame is stepped before the check, so the chests must switch with the click and not at
    // the end of the slide.
    popup->OnLeftClicked();
    EXPECT_TRUE(strip->chestWood->gameObject().activeSelf());
    std::vector<Kelvane::Events::LoadingScreenData> requests;
    struct Requests : Kelvane::Events::IEventListener<Kelvane::Events::LoadingScreenData> {
        std::vector<Kelvane::Events::LoadingScreenData>* out;
        // Copies the data, so the request can be examined after the event has returned.
        void OnEventRaised(const Kelvane::Events::LoadingScreenData& data) override { out->push_back(data); }
    } heard;
    heard.out = &requests;
    auto* loading = Asset<Kelvane::Events::LoadingScreenEvent>("loadingScreenEvent");
    loading->AddListener(heard);
    // A value that is no chapter's id here, so finding Chapter_1 afterwards proves that Select
    // wrote it.
    Asset<Kelvane::Variables::StringVariable>("currentChapterId")->SetValue("elsewhere");
    // Stores the chosen id, asks once for the chapter scene and closes the popup within this one
    // call, as no frame is stepped before the checks.
    popup->Select();
    loading->RemoveListener(heard);
    EXPECT_EQ(Asset<Kelvane::Variables::StringVariable>("currentChapterId")->Value(), "Chapter_1");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Scene, "ChapterScene");
    EXPECT_FLOAT_EQ(requests[0].MinLoadTime, 2);
    EXPECT_FALSE(controller->Contains(*popup));
}

}  // namespace
}  // namespace Torvask::Testing
