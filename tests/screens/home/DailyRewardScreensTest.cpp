// The daily reward and offline popups on the real home scene: the day cells' states, looks and order, the claim, the
// badge, more cells than days, and the offline gold paid once per showing, doubled by a completed advertisement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "combat/progression/Artifact.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "screens/home/DailyRewardScreens.h"
#include "screens/home/HomeLauncher.h"
#include "screens/home/RewardPopup.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionGroup.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/OfflineReward.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/screens/home/HomeTest.h"
#include "tests/services/support/TestClock.h"

namespace Torvask::Testing {
namespace {

// OpenDaily() sets popup, which Cell(), States() and most checks read, so it comes first. Day
// counts set before it test the opening; those set afterwards need a popup->Refresh() to be seen.
// The offline popup's fixture builds on this one for its clock.
class DailyRewardScreensTest : public HomeTest {
protected:
    // Has to match the object names in the scene, as Order() uses what Find returns for this path
    // without a check.
    static constexpr const char* kDays = "Interface (Clone)/Popups/DailyRewardPopup/SafeArea/Panel/Days";

    void SetUp() override {
        HomeTest::SetUp();
        daily = Asset<DailyReward>("dailyReward");
        // One fixed starting moment keeps the results independent of the day on which the tests
        // run.
        clock.Set("2024-05-08 12:00:00");
    }
    void OpenDaily() {
        OpenHome();
        Tap(*Find(Page("Fight/Daily")));
        StepSeconds(0.3f);
        popup = controller->GetPopup<UI::DailyRewardPopup>();
        ASSERT_EQ(controller->Current(), popup);
    }
    UI::DailyRewardItem& Cell(size_t index) const { return *popup->items.at(index).Get(); }
    // Asks for activity in the hierarchy, so a part that is on under a hidden parent counts as not
    // shown. A hidden cell therefore reads "-" in States(), the same as a waiting one.
    static bool Shown(const Engine::Handle<Engine::GameObject>& object) { return object.Get()->activeInHierarchy(); }
    // "c" claimed, "g" glowing (claimable), "-" waiting, one letter per cell.
    std::string States() const {
        std::string states;
        for (size_t i = 0; i < popup->items.size(); ++i) {
            const UI::DailyRewardItem& cell = Cell(i);
            // All three parts must show for a cell to glow. A claimed cell that also glows becomes
            // '?', which no expected string contains, so that mix fails the comparison.
            const bool glows = Shown(cell.glow) && Shown(cell.border) && Shown(cell.day);
            states += Shown(cell.checkmark) ? (glows ? '?' : 'c') : (glows ? 'g' : '-');
        }
        return states;
    }
    // The names of the grid's children in their order.
    static std::string Order() {
        std::string order;
        // Follows the sibling order, which is what changes when a cell moves behind the arrows;
        // popup->items keeps its own order and wouldn't show it.
        for (Engine::Transform* child : Find(kDays)->transform().children())
            order += (order.empty() ? "" : " ") + child->gameObject().name();
        return order;
    }

    TestClock clock;
    DailyReward* daily = nullptr;
    UI::DailyRewardPopup* popup = nullptr;
};

TEST_F(DailyRewardScreensTest, DaysShowTheirStateInCalendarOrderWithTheDaysToClaimAfterTheArrows) {
    struct Case {
        int claimed, unlocked;
        const char* states;
        const char* order;
        bool button;
    };
    // Cells with an index from claimed up to unlocked can be claimed. With 2 claimed and 3
    // unlocked that is index 2 alone, so Day3 goes behind Arrows; with 5 and 7 both Day6 and Day7
    // go there, still in day order. Equal numbers leave nothing to claim and no button.
    const Case cases[] = {
        {0, 0, "-------", "Day1 Day2 Day3 Day4 Day5 Day6 Day7 Arrows", false},
        {0, 1, "g------", "Day2 Day3 Day4 Day5 Day6 Day7 Arrows Day1", true},
        {2, 3, "ccg----", "Day1 Day2 Day4 Day5 Day6 Day7 Arrows Day3", true},
        {3, 3, "ccc----", "Day1 Day2 Day3 Day4 Day5 Day6 Day7 Arrows", false},
        {5, 7, "cccccgg", "Day1 Day2 Day3 Day4 Day5 Arrows Day6 Day7", true},
    };
    OpenDaily();
    // One open popup goes through all the rows, so cells moved by one row must find their way back
    // in a later one: Day1 is last in the second row and first again in the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        daily->SetDayClaimed(c.claimed);
        daily->SetDayCount(c.unlocked);
        popup->Refresh();
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(Shown(popup->claimButton), c.button);
        // Read through items, whose indices stay with the days: Cell(0) is "DAY 1" even while Day1
        // stands last in the grid.
        EXPECT_EQ(Cell(0).dayText.Get()->text(), "DAY 1");
        EXPECT_EQ(Cell(6).dayText.Get()->text(), "DAY 7");
    }
}

TEST_F(DailyRewardScreensTest, ClaimingADayGrantsItShowsTheRewardsAndMovesTheCalendarOn) {
    Heard<>& shown = Listen(Asset<Kelvane::Events::Event>("showRewardPopupEvent"), "reward popup");
    auto* gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    // Set before the home scene opens, so the badge on the Daily button has to be right from the
    // first showing.
    daily->SetDayClaimed(0);
    daily->SetDayCount(1);
    OpenDaily();
    EXPECT_TRUE(Active(Page("Fight/Daily/Noti")));
    const double before = gold->Value();
    Tap(*popup->claimButton.Get());
    EXPECT_EQ(gold->Value(), before + 500) << "day 1 gives 500 gold";
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(controller->Current(), controller->GetPopup<UI::RewardPopup>());
    EXPECT_EQ(Asset<RewardDataCollection>("rewardCollection")->List().size(), 1u);
    // The reward popup is now the current one, yet the calendar behind it must already be up to
    // date.
    EXPECT_EQ(States(), "c------");
    EXPECT_FALSE(Shown(popup->claimButton));
    EXPECT_FALSE(Active(Page("Fight/Daily/Noti")));

    // Called directly because the claim button is hidden. With 1 day claimed and 1 unlocked it
    // must neither pay nor raise the reward popup event again.
    popup->OnClaimClicked();
    EXPECT_EQ(shown.count, 1) << "nothing left to claim";
    EXPECT_EQ(gold->Value(), before + 500);

    // Days claimed 2 of 3 unlocked: the third glows, and its claim checks it off.
    daily->SetDayClaimed(2);
    daily->SetDayCount(3);
    popup->Refresh();
    EXPECT_EQ(States(), "ccg----");
    popup->OnClaimClicked();
    EXPECT_EQ(States(), "ccc----");
    EXPECT_FALSE(Shown(popup->claimButton));
}

TEST_F(DailyRewardScreensTest, ADayCellShowsItsFirstRewardsLook) {
    // The lambda opens the popup before Cell(0) is evaluated, since popup is null until then.
    auto* cell = [&] {
        OpenDaily();
        return &Cell(0);
    }();
    auto* weapon = Asset<WeaponSkill>("shotgun");
    auto* artifact = Asset<Artifact>("artifactIronHeart");
    auto* config = Keep<RewardConfig>("testDayReward");
    const Engine::Color white = Engine::Color::white();
    struct Case {
        const char* name;
        RewardType type;
        double count;
        Kelvane::Core::BaseSO* data;
        Engine::Sprite* icon;
        const char* text;
        bool countShown;
        Engine::Color color;
    };
    // Chests, weapons, blueprints and artifacts write the count with an "x", currencies without. A
    // single chest, weapon or artifact still gets the text "x1", but its count object is switched
    // off. Only the currencies have a text colour of their own.
    const Case cases[] = {
        {"one chest", RewardType::ChestWood, 1, nullptr, cell->chestWood, "x1", false, white},
        {"three chests", RewardType::ChestRare, 3, nullptr, cell->chestRare, "x3", true, white},
        {"a gold chest", RewardType::ChestGold, 2, nullptr, cell->chestGold, "x2", true, white},
        {"diamonds", RewardType::Diamond, 20, nullptr, cell->diamond, "20", true, cell->diamondTextColor},
        {"gold", RewardType::Gold, 500, nullptr, cell->gold, "500", true, cell->goldTextColor},
        {"a weapon", RewardType::Weapon, 1, weapon, weapon->icon, "x1", false, white},
        {"blueprints", RewardType::WeaponBlueprint, 4, weapon, weapon->icon, "x4", true, white},
        {"an artifact", RewardType::Artifact, 1, artifact, artifact->icon, "x1", false, white},
    };
    // The same cell is set up for each row, so the icon, count and colour of the previous row must
    // be replaced: the weapon after the gold row has to turn the text white again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second reward is there to be ignored. If the cell looked at it, the count would read
        // 9 and the icon would be the gold one.
        config->rewards = {RewardWeight{c.type, c.data, c.count, 0}, RewardWeight{RewardType::Gold, nullptr, 9, 0}};
        cell->Setup(config, 1, false, true);
        EXPECT_EQ(cell->icon.Get()->sprite(), c.icon);
        EXPECT_EQ(cell->count.Get()->text(), c.text);
        EXPECT_EQ(cell->count.Get()->gameObject().activeSelf(), c.countShown);
        EXPECT_EQ(cell->count.Get()->color(), c.color);
    }
    // A kind without a look of its own keeps the cell's.
    config->rewards = {RewardWeight{RewardType::Food, nullptr, 1, 0}};
    // The icon expected here is the one left by the table's last row, the artifact, so moving or
    // adding rows at the end changes this check.
    cell->Setup(config, 1, false, true);
    EXPECT_EQ(cell->icon.Get()->sprite(), artifact->icon);
}

TEST_F(DailyRewardScreensTest, CellsBeyondTheDayRewardsAreHiddenWithOneError) {
    // Drops the last two of the seven days while the popup keeps seven cells, which leaves those
    // at indices 5 and 6 without a reward.
    daily->rewardConfigs.resize(5);
    daily->SetDayCount(1);
    // Starts before the popup opens, so errors from the opening and from the extra Refresh() are
    // counted together.
    Engine::LogCapture log;
    OpenDaily();
    popup->Refresh();
    // Only the first five letters are compared, because hidden cells would also read "-"; the
    // surplus ones are checked by their own active flag below.
    EXPECT_EQ(States().substr(0, 5), "g----");
    EXPECT_FALSE(Cell(5).gameObject().activeSelf());
    EXPECT_FALSE(Cell(6).gameObject().activeSelf());
    // Matches a part of the text rather than the whole, so a repeat with other numbers would be
    // counted as well.
    const auto said = std::count_if(log.entries().begin(), log.entries().end(), [](const Engine::LogEntry& entry) {
        return entry.level == Engine::LogLevel::Error && entry.text.find("day cells") != std::string::npos;
    });
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(log.Contains("7 day cells but 5 day rewards", Engine::LogLevel::Error));
}

// Adds a held advertisement request to the daily fixture, so a test decides if and when the
// advertisement completes. ComeBackAfter() only works out the bonus; the popup appears after
// offline->TryTriggerBonus().
class OfflinePopupTest : public DailyRewardScreensTest {
protected:
    void SetUp() override {
        DailyRewardScreensTest::SetUp();
        gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
        offline = Asset<OfflineReward>("offlineReward");
        ads = std::make_unique<HeldRequest>(*Asset<Kelvane::Events::AdsShowRewardedEvent>("adsShowRewardedEvent"));
    }
    void TearDown() override {
        // Released before the base class tears down, in the reverse order of SetUp.
        ads.reset();
        DailyRewardScreensTest::TearDown();
    }
    // Two hours away at account level 1 earn 72 gold; 12,000 s earn 120.
    void ComeBackAfter(double seconds) {
        // Moves the last active time back from the current one. The rate is 0.01 gold a second:
        // 7,200 s give 72 and 12,000 s give 120.
        Asset<Kelvane::Variables::DoubleVariable>("lastTimeActive")
            ->SetValue(Kelvane::Utils::TimeUtils::CurrentSeconds() - seconds);
        offline->CheckResumeBonus();
    }

    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    OfflineReward* offline = nullptr;
    std::unique_ptr<HeldRequest> ads;
};

TEST_F(OfflinePopupTest, TheBonusShownIsPaidOncePerShowingAndTwiceAfterACompletedAdvertisement) {
    struct Case {
        const char* steps;
        double paid;
        bool stillOpen;
    };
    // close: the collect button; ads: the double button; done: the advertisement completes; gone: the popup is
    // destroyed (a scene change); more: the offline bonus grows while the popup shows.
    const Case cases[] = {
        {"close", 120, false},
        {"close close", 120, false},
        {"ads done", 240, false},
        {"ads done close", 240, false},
        {"ads", 0, true},
        {"ads close done", 120, false},
        {"ads gone done", 240, false},
        {"more close", 120, false},
    };
    // Each row opens the home scene anew, but the gold carries over, so payments are measured
    // against the amount read in the same row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Heard<Kelvane::DataType::ShortDouble>& claims =
            Listen(Asset<Kelvane::Events::ShortDoubleEvent>("claimOffLineEvent"), "claim");
        Heard<Kelvane::Events::FlyCoinData>& flown =
            Listen(Asset<Kelvane::Events::FlyCoinEvent>("flyCoinEvent"), "fly");
        // The held request outlives the rows, so its count is cleared by hand for the check of
        // exactly one request after "ads".
        ads->count = 0;
        OpenHome();
        ComeBackAfter(12000);
        offline->TryTriggerBonus();
        StepSeconds(0.3f);
        auto* shown = controller->GetPopup<UI::OfflinePopup>();
        ASSERT_EQ(controller->Current(), shown);
        EXPECT_EQ(shown->bonusText.Get()->text(), "<sprite=0>120");
        // Read once the popup is up and before the first step, so the difference is what the steps
        // paid.
        const double before = gold->Value();
        // Splits at the spaces: "ads close done" runs three steps, each followed by 0.3 s for the
        // popup to react.
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            if (step == "close") {
                // The collect button while the popup shows; a late close otherwise.
                if (shown->gameObject().activeSelf())
                    Tap(*Find("Interface (Clone)/Popups/OfflinePopup/SafeArea/Panel/Collect"));
                else
                    shown->Close();
            } else if (step == "ads") {
                // This only asks for the advertisement. Nothing is paid until it completes, so the
                // row with "ads" alone ends at 0 with the popup open.
                Tap(*Find("Interface (Clone)/Popups/OfflinePopup/SafeArea/Panel/Double"));
                ASSERT_EQ(ads->count, 1);
            } else if (step == "done") {
                // Completes the request held last, whatever became of the popup. After "ads close"
                // the 120 are already paid and this must add nothing; after "ads gone" it must
                // still pay the 240.
                ads->last.OnCompleted();
            } else if (step == "gone") {
                // No row may close after "gone", because shown then points to a destroyed object.
                // The extra frame lets the destruction take effect.
                Engine::Destroy(&shown->gameObject());
                StepFrames(1);
            } else if (step == "more") {
                // The time away since the opening is now counted too, but the payment must stay at
                // the 120 the popup showed.
                clock.Advance(600);
                ComeBackAfter(600);
            }
            StepSeconds(0.3f);
        }
        // A payment raises one claim event and empties the bonus, whether it was 120 or 240.
        // Without one there is no event and the 120 stay owed.
        const bool paid = c.paid > 0;
        EXPECT_EQ(static_cast<double>(gold->Value()), before + c.paid);
        EXPECT_EQ(claims.count, paid ? 1 : 0);
        EXPECT_EQ(offline->Bonus(), paid ? 0.0 : 120.0);
        // After "gone" there is no such object, so the open state is checked only where the popup
        // still exists.
        if (Engine::GameObject* popupObject = Find("Interface (Clone)/Popups/OfflinePopup")) {
            EXPECT_EQ(popupObject->activeSelf(), c.stillOpen);
        }
        EXPECT_LE(flown.count, 1);
        // The row with "ads" alone leaves its 120 unclaimed; without this they would carry over
        // into the next row.
        offline->ResetBonus();
    }
}

TEST_F(OfflinePopupTest, ADayAMissionAndTheOfflineGoldClaimedByTapsAreInTheSaveTheGameLeaves) {
    auto* missions = Asset<MissionGroup>("dailyMissions");
    missions->ListenEvents();
    Mission* mission = missions->missions.front();
    // Reaching the target value is what makes the mission's Collect button usable below.
    mission->SetValue(mission->targetValue);
    daily->SetDayCount(1);
    daily->SetDayClaimed(0);
    OpenHome();
    const double before = gold->Value();
    const std::string popups = "Interface (Clone)/Popups/";
    // The pause after each tap lets a popup finish opening or closing before the next path is
    // looked up.
    auto tap = [](const std::string& path) {
        Tap(*Find(path));
        StepSeconds(0.4f);
    };

    tap(Page("Fight/Daily"));
    tap(popups + "DailyRewardPopup/SafeArea/Panel/Claim");
    StepSeconds(1.0f);
    tap(popups + "RewardPopup/TapToClose");
    tap(popups + "DailyRewardPopup/SafeArea/Panel/CloseButton");

    tap(Page("Fight/Missions"));
    // The path names a row by its object name only, so the test relies on the row found being that
    // of the mission completed above.
    tap(popups + "MissionPopup/SafeArea/Panel/Pages/Daily/Scroll/Viewport/Content/MissionRow (Clone)/Collect");
    tap(popups + "MissionPopup/SafeArea/Panel/CloseButton");

    ComeBackAfter(12000);
    offline->TryTriggerBonus();
    StepSeconds(0.4f);
    tap(popups + "OfflinePopup/SafeArea/Panel/Collect");
    EXPECT_EQ(controller->Current(), controller->GetPopup<UI::TabPopup>()) << "every popup closed";

    // Quitting has to write the save. After the Clear() below the values are read from that file,
    // so progress held only in memory would fail the checks.
    Root("Launcher")->GetComponent<UI::HomeLauncher>()->OnApplicationQuit();
    missions->StopListenEvents();
    Kelvane::DataStorage::GameData::Clear();  // the next reading opens the file the game left
    EXPECT_EQ(daily->DayClaimed(), 1);
    EXPECT_TRUE(mission->Claimed());
    // The mission pays in medals, so its reward is absent from the gold sum below, which is before
    // + 620.
    EXPECT_EQ(static_cast<double>(Asset<Kelvane::Variables::ShortDoubleVariable>("dailyMedal")->Value()),
              static_cast<double>(mission->reward));
    EXPECT_EQ(static_cast<double>(gold->Value()), before + 500 + 120) << "day 1's gold and the offline gold";
}

}  // namespace
}  // namespace Torvask::Testing
