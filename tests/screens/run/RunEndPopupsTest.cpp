// The end of a run on the game's content (scene test/RunScreens): the win and lose popups with their reward cells,
// the revive, the chain to the reveals of the picked-up skills and blueprints, and the reveals themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/skills/Skill.h"
#include "combat/skills/SkillManager.h"
#include "combat/stats/Stat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/utils/TextUtils.h"
#include "framework/variables/Variables.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/GameplayPopup.h"
#include "screens/run/GetNewSkillPopup.h"
#include "screens/run/LosePopup.h"
#include "screens/run/RewardItem.h"
#include "screens/run/WinPopup.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {
namespace {

using Strings = std::vector<std::string>;
using Kelvane::UI::Popups::BasePopup;

// Holds the popups of a run's end, the reward list they show and the two pick-up counters. The
// journal gathers five channels under short labels, so a test can compare the order of messages
// across them.
class RunEndPopupsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        rewards = Asset<RewardDataCollection>("rewardCollection");
        skillCount = Asset<Kelvane::Variables::IntegerVariable>("newSkillCount");
        blueprintCount = Asset<Kelvane::Variables::IntegerVariable>("newWeaponBlueprintCount");
        OpenScene("test/RunScreens");
        controller = &Get<UI::GamePopupController>("Interface (Clone)/Popups");
        hud = controller->GetPopup<UI::GameplayPopup>();
        win = controller->GetPopup<UI::WinPopup>();
        lose = controller->GetPopup<UI::LosePopup>();
        skillReveal = controller->GetPopup<GetNewSkillPopup>();
        blueprintReveal = controller->GetPopup<GetWeaponBlueprintPopup>();
        // One check for the five popups: if any is missing, the test body does not run.
        ASSERT_TRUE(hud && win && lose && skillReveal && blueprintReveal);
        Listen(Asset<Kelvane::Events::BooleanEvent>("pauseGameEvent"), "pause");
        Listen(Asset<Kelvane::Events::LoadingScreenEvent>("loadingScreenEvent"), "load");
        Listen(Asset<Kelvane::Events::Event>("reviveEvent"), "revive");
        Listen(Asset<Kelvane::Events::Event>("showGetNewSkillPopup"), "skillReveal");
        Listen(Asset<Kelvane::Events::Event>("showGetWeaponBlueprintPopup"), "blueprintReveal");
        StepFrames(1);
    }

    // Leaves the pointers to a skill or other item unset. A caller that needs one adds it
    // afterwards.
    static RewardData Reward(RewardType type, double value) {
        RewardData reward;
        reward.Type = type;
        reward.Value = value;
        return reward;
    }
    // Replaces the whole list instead of adding to it, so a second run end within a test starts
    // from its own rewards.
    void List(std::vector<RewardData> granted) { rewards->ClearAndAddRange(granted); }
    // Turns each cell into one string: the sprite's name, then the amount if its text is switched
    // on. A cell without a sprite gives "-", and a hidden text adds nothing, not even a space.
    std::vector<std::string> Cells(const UI::RunEndPopup& popup) const {
        std::vector<std::string> cells;
        for (const auto& item : popup.items) {
            const Engine::Sprite* sprite = item->icon->sprite();
            const std::string name = sprite ? std::string(sprite->name()) : "-";
            cells.push_back(name + (item->text->gameObject().activeSelf() ? " " + item->text->text() : ""));
        }
        return cells;
    }
    Engine::GameObject& In(BasePopup& popup, const char* path) { return popup.transform().Find(path)->gameObject(); }
    // Both conditions are needed, because a popup under another one is hidden through its alpha,
    // as the skill reveal is at 0 beneath the blueprint reveal.
    static bool Shown(const BasePopup& popup) {
        return popup.gameObject().activeSelf() && popup.canvasGroup->alpha() == 1.0f;
    }

    RewardDataCollection* rewards = nullptr;
    Kelvane::Variables::IntegerVariable* skillCount = nullptr;
    Kelvane::Variables::IntegerVariable* blueprintCount = nullptr;
    UI::GamePopupController* controller = nullptr;
    UI::GameplayPopup* hud = nullptr;
    UI::WinPopup* win = nullptr;
    UI::LosePopup* lose = nullptr;
    GetNewSkillPopup* skillReveal = nullptr;
    GetWeaponBlueprintPopup* blueprintReveal = nullptr;
};

// The amount is left out where it rounds to one: 1.4 shows the icon alone and 1.5 shows its
// amount. The text itself is not rounded to whole numbers, as 2.5 shows, but large sums are
// shortened, 1234567 to 1.2m.
TEST_F(RunEndPopupsTest, ARewardCellShowsItsIconAndItsAmountOnlyAboveOne) {
    struct Case {
        RewardType type;
        double value;
        const char* cell;
    };
    const std::vector<Case> cases = {
        {RewardType::Gold, 100, "RunGold 100"},       {RewardType::Gold, 1, "RunGold"},
        {RewardType::Diamond, 2.5, "RunDiamond 2.5"}, {RewardType::Diamond, 1.4, "RunDiamond"},
        {RewardType::Diamond, 1.5, "RunDiamond 1.5"}, {RewardType::Food, 1, "RunFood"},
        {RewardType::Gold, 1234567, "RunGold 1.2m"},
    };
    for (const Case& c : cases) {
        List({Reward(c.type, c.value)});
        // Shown directly and not through ShowWinPopup, which would wait one and a half seconds for
        // each case.
        win->Show(false);
        EXPECT_EQ(Cells(*win), Strings{c.cell}) << c.value;
        // Closed after each case, so that the next Show builds its cells from the new list.
        controller->Dismiss(*win, false);
    }
    // A skill brings its own icon, so the sprite is compared with the skill's and not with a fixed
    // name.
    RewardData skill = Reward(RewardType::Skill, 1);
    skill.Skill = Asset<Skill>("testRunLockedSkillA");
    List({skill});
    win->Show(false);
    EXPECT_EQ(win->items[0]->icon->sprite(), skill.Skill->icon);
}

TEST_F(RunEndPopupsTest, TheWinOpensOneAndAHalfRealSecondsLaterListsItsRewardsAndContinuesHomeOnce) {
    List({Reward(RewardType::Gold, 100), Reward(RewardType::Diamond, 5), Reward(RewardType::AdventureExp, 30)});
    // With the game's time stopped, the delay and the animation can get on by real time alone.
    Engine::Time::SetTimeScale(0.0f);
    controller->ShowWinPopup();
    // 1.45 s and then 1.55 s in total lie on either side of the delay.
    StepSeconds(1.45f);
    EXPECT_FALSE(win->gameObject().activeSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_EQ(Cells(*win), (Strings{"RunGold 100", "RunDiamond 5"})) << "account experience is not listed";
    EXPECT_TRUE(journal.Take().empty()) << "the game stops once the popup has grown in";
    // About 1.8 s in total. The pause is sent once the popup has finished showing, not when it
    // opens.
    StepSeconds(0.25f);
    EXPECT_EQ(journal.Take(), (Strings{"pause:true"}));
    EXPECT_TRUE(Shown(*win));

    Engine::GameObject& next = In(*win, "SafeArea/Middle/Continue");
    // Two taps, but one pause message and one load in the journal: the button must do nothing
    // after its first tap.
    Tap(next);
    Tap(next);
    EXPECT_EQ(journal.Take(), (Strings{"pause:false", "load:HomeScene 2"}));
}

TEST_F(RunEndPopupsTest, PickUpsOfBothKindsOpenOneRevealEachOverTheWinAndEmptyTheirCounters) {
    // The counters hold different numbers, yet each kind opens a single reveal: it matters whether
    // a counter is above zero, not by how much.
    skillCount->SetValue(1);
    blueprintCount->SetValue(2);
    List({Reward(RewardType::Gold, 100)});
    controller->ShowWinPopup();
    StepSeconds(1.6f);
    EXPECT_EQ(journal.Take(), (Strings{"skillReveal", "blueprintReveal"}));
    // Emptying the counters keeps a later end of the same run from revealing these pick-ups again,
    // which the revive test relies on.
    EXPECT_EQ(skillCount->Value(), 0);
    EXPECT_EQ(blueprintCount->Value(), 0);
    StepSeconds(0.3f);
    // From the bottom: the paused HUD, the win drawn under the reveals, the paused skill reveal, the blueprint one.
    EXPECT_EQ(controller->Current(), blueprintReveal);
    EXPECT_TRUE(Shown(*win));
    EXPECT_LT(win->canvas->sortingOrder(), skillReveal->canvas->sortingOrder());
    EXPECT_LT(skillReveal->canvas->sortingOrder(), blueprintReveal->canvas->sortingOrder());
    EXPECT_EQ(skillReveal->canvasGroup->alpha(), 0.0f);

    // The popups are closed from the top down, and each close must bring back the one directly
    // beneath.
    Tap(In(*blueprintReveal, "SafeArea/Middle/Close"));
    StepSeconds(0.3f);
    EXPECT_EQ(controller->Current(), skillReveal);
    EXPECT_TRUE(Shown(*skillReveal));
    Tap(In(*skillReveal, "SafeArea/Middle/Close"));
    StepSeconds(0.3f);
    EXPECT_EQ(controller->Current(), win);
    EXPECT_TRUE(Shown(*win));
}

// Plays a loss, a revive after the advertisement, and a second loss, to see what of the first loss
// carries over.
TEST_F(RunEndPopupsTest, ARevivedHeroAddsOneReviveAndGetsTheHudBackAndASecondLossListsOnlyItsRewards) {
    auto& ads = Listen(Asset<Kelvane::Events::AdsShowRewardedEvent>("adsShowRewardedEvent"), "ads");
    Kelvane::Events::AdsShowRewardedData request;
    // Keeps a copy of the advertisement request, so that the test can stand in for the
    // advertisement and call its OnCompleted when it chooses.
    struct Answer : Kelvane::Events::IEventListener<Kelvane::Events::AdsShowRewardedData> {
        Kelvane::Events::AdsShowRewardedData* kept;
        void OnEventRaised(const Kelvane::Events::AdsShowRewardedData& value) override { *kept = value; }
    } answer;
    // Set before the listener is added, because OnEventRaised writes through this pointer.
    answer.kept = &request;
    auto* channel = Asset<Kelvane::Events::AdsShowRewardedEvent>("adsShowRewardedEvent");
    channel->AddListener(answer);
    Stat* revives = Asset<Stat>("playerRevive");
    // The stat is evaluated before it is read, here and again after the revive. The check is on
    // the difference, so it does not depend on the hero's starting number.
    revives->Evaluate();
    const float before = revives->CombatValue;

    skillCount->SetValue(1);
    List({Reward(RewardType::Gold, 20)});
    controller->ShowLosePopup();
    // Long enough for the delay of 1.5 s and the popup's growth. The reveal is called as the popup
    // opens and the pause follows when it has grown in, hence the order in the journal.
    StepSeconds(1.8f);
    EXPECT_EQ(journal.Take(), (Strings{"skillReveal", "pause:true"}));
    // The reveal lies over the lose popup and has to go before the revive button can be reached.
    Tap(In(*skillReveal, "SafeArea/Middle/Close"));
    StepSeconds(0.3f);
    ASSERT_EQ(controller->Current(), lose);

    Tap(In(*lose, "SafeArea/Middle/Revive"));
    EXPECT_EQ(ads.count, 1);
    EXPECT_EQ(controller->Current(), lose) << "nothing happens until the advertisement is watched";
    ASSERT_TRUE(request.OnCompleted);
    // Reports the advertisement as watched. The checks up to the next step run without a frame in
    // between, so the revive has to take effect within this call.
    request.OnCompleted();
    revives->Evaluate();
    EXPECT_FLOAT_EQ(revives->CombatValue, before + 1);
    // The revive is sent before the game is released from its pause.
    EXPECT_EQ(journal.Take(), (Strings{"ads:?", "revive", "pause:false"}));
    EXPECT_FALSE(lose->gameObject().activeSelf()) << "closed without animation";
    EXPECT_EQ(controller->Current(), hud);
    // The HUD is current at once but needs its show animation to be fully visible.
    StepSeconds(0.3f);
    EXPECT_TRUE(Shown(*hud));

    // The second loss: only its own rewards, and no reveal of what the first one already showed.
    List({Reward(RewardType::Gold, 40), Reward(RewardType::Diamond, 3)});
    // The skill counter is not set again. The first loss left it at zero, so no reveal appears in
    // the journal this time.
    controller->ShowLosePopup();
    StepSeconds(1.8f);
    EXPECT_EQ(Cells(*lose), (Strings{"RunGold 40", "RunDiamond 3"}));
    EXPECT_EQ(journal.Take(), (Strings{"pause:true"}));
    // Unlike the win's Continue, this button answers both taps, so the pair of messages comes
    // twice.
    Tap(In(*lose, "SafeArea/Middle/NoThanks"));
    Tap(In(*lose, "SafeArea/Middle/NoThanks"));
    EXPECT_EQ(journal.Take(), (Strings{"pause:false", "load:HomeScene 2", "pause:false", "load:HomeScene 2"}));
    // The listener lives on this function's stack, while the channel is an asset that outlives it,
    // so it must be taken off before the test returns.
    channel->RemoveListener(answer);
}

// Gives the skill reveal a table of its own and a manager with just two skills, so a test decides
// how many are drawn and from what.
class RevealTest : public RunEndPopupsTest {
protected:
    void SetUp() override {
        RunEndPopupsTest::SetUp();
        manager = Keep<SkillManager>("testRevealSkills");
        manager->skills = {Asset<Skill>("testRunLockedSkillA"), Asset<Skill>("testRunLockedSkillB")};
        table = Keep<RewardConfig>("testRevealTable");
        table->skillManager = manager;
        // Replaces the popup's own table before any showing.
        skillReveal->rewardConfig = table;
    }
    // Rebuilds the table with one entry that draws the given number of skills. Zero leaves the
    // table empty.
    void Entries(int skills) {
        table->rewards.clear();
        if (skills > 0) {
            RewardWeight entry;
            entry.type = RewardType::Skill;
            entry.count = skills;
            table->rewards.push_back(entry);
        }
    }
    Engine::GameObject& ClosedCard() { return In(*skillReveal, "SafeArea/Middle/Closed/Card"); }
    Engine::GameObject& Hint() { return In(*skillReveal, "SafeArea/Middle/Hint"); }

    SkillManager* manager = nullptr;
    RewardConfig* table = nullptr;
};

TEST_F(RevealTest, ATableOfTwoSkillsGrantsBothAsItOpensAndShowsTheSecond) {
    Entries(2);
    // The same seed before both draws makes the popup draw what the test has just seen, in the
    // same order.
    Engine::Random::InitState(7);
    const std::vector<RewardData> drawn = table->GetSureReward();
    ASSERT_EQ(drawn.size(), 2u);
    Engine::Random::InitState(7);
    controller->ShowGetNewSkillPopup();
    // Checked without a frame or a tap since the call: the skills are granted when the popup
    // opens, not when the card is turned. Both being unlocked also shows that the two draws did
    // not repeat a skill.
    EXPECT_TRUE(Asset<Skill>("testRunLockedSkillA")->Unlocked());
    EXPECT_TRUE(Asset<Skill>("testRunLockedSkillB")->Unlocked());
    // There is one card for two skills, and the last one drawn stays on it.
    EXPECT_EQ(skillReveal->_skill, drawn[1].Skill);
    EXPECT_EQ(skillReveal->description->text(), Kelvane::Utils::TextUtils::ColorizeNumbers(drawn[1].Skill->desc));
    EXPECT_EQ(skillReveal->icon->sprite(), drawn[1].Skill->icon);
    // The revealed card waits at scale zero until the closed one is tapped.
    EXPECT_FLOAT_EQ(skillReveal->revealedCard->localScale().x, 0.0f);
}

TEST_F(RevealTest, TwoQuickTapsRestartTheOpeningOnceAndASecondShowingHasItsCardBack) {
    Entries(1);
    controller->ShowGetNewSkillPopup();
    StepSeconds(0.3f);
    // The card's resting height, read before the opening moves it, to compare with the second
    // showing.
    const float restY = skillReveal->closedCardContainer->localPosition().y;
    Tap(ClosedCard());
    Tap(ClosedCard());  // two frames later: the opening starts again from its wait of 0.1 s (6 frames)
    // Five frames after the second tap are one short of its wait. The first tap's wait would have
    // ended by now, so a hint still showing means the first opening was cancelled.
    StepFrames(5);
    EXPECT_TRUE(Hint().activeSelf()) << "past the first tap's 0.1 s, not yet the second's";
    // Seven frames after the second tap, its wait is over: the hint goes and the card takes no
    // more taps.
    StepFrames(2);
    EXPECT_FALSE(Hint().activeSelf());
    EXPECT_FALSE(skillReveal->openButton->isInteractable);
    // The opening runs in two parts: by now the closed card is gone, and 0.6 s later the revealed
    // one has grown to full size.
    StepSeconds(0.6f);
    EXPECT_FALSE(skillReveal->closedCardContainer->gameObject().activeSelf());
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(skillReveal->revealedCard->localScale().x, 1.0f);

    Tap(In(*skillReveal, "SafeArea/Middle/Close"));
    StepSeconds(0.3f);
    // The second showing has to undo what the opening changed: the closed card's visibility and
    // height, its button and the hint.
    controller->ShowGetNewSkillPopup();
    StepSeconds(0.3f);
    EXPECT_TRUE(skillReveal->closedCardContainer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(skillReveal->closedCardContainer->localPosition().y, restY);
    EXPECT_TRUE(skillReveal->openButton->isInteractable);
    EXPECT_TRUE(Hint().activeSelf());
}

// With an empty table nothing is drawn, so the popup has no skill to turn up and the tap on the
// card closes it instead.
TEST_F(RevealTest, AFirstShowingWithNothingToShowClosesWhenTheCardIsTapped) {
    Entries(0);
    controller->ShowGetNewSkillPopup();
    StepSeconds(0.3f);
    // Fatal, because the rest of the test means something only while there is no skill.
    ASSERT_EQ(skillReveal->_skill, nullptr);
    Tap(ClosedCard());
    StepSeconds(0.3f);
    EXPECT_FALSE(skillReveal->gameObject().activeSelf());
}

}  // namespace
}  // namespace Torvask::Testing
