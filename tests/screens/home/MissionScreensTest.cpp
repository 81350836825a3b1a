// The missions and achievements popups on the real home scene: the rows' texts and bars, their order, collecting a
// mission, the medal bar, the medal chests claimed once per period, and the badges.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/events/Channels.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "screens/home/MissionScreens.h"
#include "screens/home/RewardPopup.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionChestData.h"
#include "services/missions/MissionGroup.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/screens/home/HomeTest.h"

namespace Torvask::Testing {
namespace {

// The tests change missions and medals through the shared assets and then read the widgets of the
// real popups, mostly without stepping a frame, so they also require the screens to follow a
// change at once. SetUp makes the three mission groups listen to events and TearDown stops them
// before the base class cleans up. OpenMissions goes in through the home button and fills the tab
// pointer that the row helpers read. Tests that depend on sorting set their missions before
// opening, because rows are ordered only then. The last test needs no scene and calls the sorting
// function directly.
class MissionScreensTest : public HomeTest {
protected:
    static constexpr const char* kPopup = "Interface (Clone)/Popups/MissionPopup";
    static constexpr const char* kGroups[] = {"dailyMissions", "weeklyMissions", "achievements"};
    static constexpr const char* kDaily = "Interface (Clone)/Popups/MissionPopup/SafeArea/Panel/Pages/Daily";

    void SetUp() override {
        HomeTest::SetUp();
        daily = Asset<MissionGroup>("dailyMissions");
        medals = Asset<Kelvane::Variables::ShortDoubleVariable>("dailyMedal");
        // What the mission launcher of the first scene does for the whole game.
        for (const char* name : kGroups)
            Asset<MissionGroup>(name)->ListenEvents();
    }
    void TearDown() override {
        for (const char* name : kGroups)
            Asset<MissionGroup>(name)->StopListenEvents();
        HomeTest::TearDown();
    }
    // Must run before RowMissions, RowOf or any use of tab, which is null until the last line
    // here. The 0.3 s give the popup time to open before it is compared with the controller's
    // current one.
    void OpenMissions() {
        OpenHome();
        Tap(*Find(Page("Fight/Missions")));
        StepSeconds(0.3f);
        ASSERT_EQ(controller->Current(), controller->GetPopup<UI::MissionPopup>());
        tab = &Get<UI::MissionTab>(kDaily);
    }
    // The missions the rows of the daily tab show, top to bottom.
    std::vector<Mission*> RowMissions() const {
        std::vector<Mission*> shown;
        for (const auto& row : tab->missionItems)
            shown.push_back(row.Get()->mission);
        return shown;
    }
    // Rows are sorted, so a mission's index in the group does not tell its row; the search goes by
    // pointer instead. A mission without a row throws, which GoogleTest reports as a failure of
    // the running test.
    UI::MissionItem& RowOf(const Mission* mission) const {
        for (const auto& row : tab->missionItems) {
            if (row.Get()->mission == mission)
                return *row.Get();
        }
        throw std::runtime_error("no row for " + mission->id);
    }
    // The index follows the group's own list, not the order on screen, and at() throws when it is
    // out of range.
    Mission* Daily(size_t index) const { return daily->missions.at(index); }
    static std::string TextOf(const Engine::Handle<Engine::Text>& text) { return text.Get()->text(); }
    static float FillOf(const Engine::Handle<Engine::Image>& image) { return image.Get()->fillAmount(); }
    static bool Shown(const Engine::Handle<Engine::GameObject>& object) { return object.Get()->activeInHierarchy(); }
    // Reopens the popup so the rows are sorted again.
    void Reopen() {
        controller->GetPopup<UI::MissionPopup>()->Close();
        // The closing has to end before the home button is tapped again.
        StepSeconds(0.3f);
        Tap(*Find(Page("Fight/Missions")));
        StepSeconds(0.3f);
    }

    MissionGroup* daily = nullptr;
    Kelvane::Variables::ShortDoubleVariable* medals = nullptr;
    UI::MissionTab* tab = nullptr;
};

TEST_F(MissionScreensTest, ARowShowsItsMissionsProgressCappedAtTheTarget) {
    struct Case {
        const char* name;
        Mission::Type type;
        double value, target;
        const char* text;
        float fill;
        bool progressShown;
    };
    // Progress is capped in both text and bar: 7.5 of 5 reads "5/5" with a full bar, while 1.5 of
    // 3 keeps its fraction and fills half. A GreaterOrEqual mission hides the progress group
    // although its text and bar are still filled in. A target of 0 must give an empty bar instead
    // of the result of 0 divided by 0.
    const Case cases[] = {
        {"past the target", Mission::Type::SumGreaterOrEqual, 7.5, 5, "5/5", 1.0f, true},
        {"half way", Mission::Type::SumGreaterOrEqual, 1.5, 3, "1.5/3", 0.5f, true},
        {"a stored value", Mission::Type::GreaterOrEqual, 2, 4, "2/4", 0.5f, false},
        {"a target of 0", Mission::Type::SumGreaterOrEqual, 0, 0, "0/0", 0.0f, true},
    };
    OpenMissions();
    Mission* mission = Daily(0);
    UI::MissionItem& row = RowOf(mission);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission->type = c.type;
        mission->targetValue = c.target;
        // SetValue comes after the type and the target because the row is read right after it,
        // with no frame in between, and must already show all three.
        mission->SetValue(c.value);
        EXPECT_EQ(TextOf(row.progressText), c.text);
        EXPECT_FLOAT_EQ(FillOf(row.progressBar), c.fill);
        EXPECT_EQ(Shown(row.progressGroup), c.progressShown);
    }
    EXPECT_EQ(TextOf(row.label), mission->Description());
    EXPECT_EQ(TextOf(row.medalText1), std::to_string(mission->reward));
    EXPECT_EQ(TextOf(row.medalText2), std::to_string(mission->reward));
}

TEST_F(MissionScreensTest, RowsListClaimableThenOpenThenClaimedMissionsByRewardOnlyWhenOpened) {
    Mission* a = Daily(0);
    Mission* b = Daily(1);
    Mission* c = Daily(2);
    Mission* d = Daily(3);
    Mission* e = Daily(4);
    a->reward = 10;
    b->reward = 5;
    c->reward = 1;
    d->reward = 30;
    e->reward = 2;
    // These three reach their targets and e is also claimed. That leaves a and b claimable, c and
    // d open, and e claimed.
    for (Mission* reached : {a, b, e})
        reached->SetValue(reached->targetValue);
    e->SetClaimed(true);
    OpenMissions();
    // Within each state the smaller reward comes first: b (5) before a (10), then c (1) before d
    // (30), then e. The rewards differ from the group's order, so an unsorted list would fail.
    EXPECT_EQ(RowMissions(), (std::vector<Mission*>{b, a, c, d, e}));

    // Collecting does not move the rows; the next opening does.
    RowOf(b).Collect();
    EXPECT_EQ(RowMissions(), (std::vector<Mission*>{b, a, c, d, e}));
    Reopen();
    // With b collected, a is the only claimable mission left. b joins the claimed ones behind e,
    // since its reward of 5 is larger than 2.
    EXPECT_EQ(RowMissions(), (std::vector<Mission*>{a, c, d, e, b}));
}

TEST_F(MissionScreensTest, CollectingPaysTheMedalsOnceAndFliesCoinsFromTheButton) {
    Heard<Kelvane::Events::FlyCoinData>& flown = Listen(Asset<Kelvane::Events::FlyCoinEvent>("flyCoinEvent"), "fly");
    Mission* mission = Daily(0);
    OpenMissions();
    UI::MissionItem& row = RowOf(mission);
    EXPECT_TRUE(Shown(row.medal));
    EXPECT_FALSE(Shown(row.button));
    // The button is hidden at this point, so Collect is called directly to show that the method
    // itself refuses an unreached mission.
    row.Collect();
    EXPECT_EQ(medals->Value(), 0.0) << "nothing to collect yet";

    mission->SetValue(mission->targetValue);
    EXPECT_FALSE(Shown(row.medal));
    ASSERT_TRUE(Shown(row.button));
    Tap(*row.button.Get());
    // The total equals one reward because the medals were checked to be 0 just above.
    EXPECT_EQ(medals->Value(), static_cast<double>(mission->reward));
    EXPECT_EQ(flown.count, 1);
    EXPECT_TRUE(mission->Claimed());
    EXPECT_FALSE(Shown(row.button));
    EXPECT_TRUE(Shown(row.checkmark));
    EXPECT_FALSE(Shown(row.uncheck));
    // A claimed mission refuses a second Collect: neither the medals nor the count of coin flights
    // moves.
    row.Collect();
    EXPECT_EQ(medals->Value(), static_cast<double>(mission->reward));
    EXPECT_EQ(flown.count, 1);
}

TEST_F(MissionScreensTest, TheMedalBarFillsToAHundredAndTheTimeLeftCountsDown) {
    OpenMissions();
    // The fill is the medals divided by 100 and stops at 1, so 40 gives 0.4 and 150 gives 1. The
    // text is not capped and shows the full 150.
    for (const auto& [value, fill] : {std::pair{0.0, 0.0f}, {40.0, 0.4f}, {100.0, 1.0f}, {150.0, 1.0f}}) {
        medals->SetValue(value);
        EXPECT_FLOAT_EQ(FillOf(tab->progress), fill) << value;
        EXPECT_EQ(TextOf(tab->medalText), Kelvane::DataType::ShortDouble(value).ToString());
    }
    // One frame is stepped so the tab writes the remaining time just before the expected text is
    // built from the group.
    StepFrames(1);
    EXPECT_EQ(TextOf(tab->remainTime), "<sprite=0>" + Kelvane::Utils::TimeUtils::FormatTimeSpan(daily->RemainTime()));
}

TEST_F(MissionScreensTest, AMedalChestOpensOncePerPeriodWithoutSpendingMedals) {
    Heard<>& popups = Listen(Asset<Kelvane::Events::Event>("showRewardPopupEvent"), "reward popup");
    OpenMissions();
    auto& chest = Get<UI::MissionChest>(std::string(kDaily) + "/Medals/Bar/Chest1");
    MissionChestData& data = *chest.data;
    auto shaking = [&] { return chest.animation.Get()->isActiveAndEnabled(); };
    // The values 39 and 40 below sit on either side of this requirement, so a change of the
    // chest's content has to be caught here first.
    ASSERT_EQ(data.requireMedal, 40);

    medals->SetValue(39);
    chest.Claim();
    EXPECT_FALSE(data.Claimed());
    EXPECT_FALSE(shaking());
    EXPECT_TRUE(Shown(chest.close));
    EXPECT_EQ(TextOf(chest.requireMedalText), "40");

    medals->SetValue(40);
    // The shaking means the chest can be claimed now. It starts as soon as the medals reach 40 and
    // stops after the claim.
    EXPECT_TRUE(shaking());
    // The tap goes to the object that carries the animation, which covers the way from the touch
    // to Claim; the other claims here call the method directly.
    Tap(chest.animation.Get()->gameObject());
    EXPECT_TRUE(data.Claimed());
    EXPECT_EQ(popups.count, 1);
    EXPECT_FALSE(Asset<RewardDataCollection>("rewardCollection")->List().empty());
    EXPECT_EQ(medals->Value(), 40.0) << "medals are not spent";
    EXPECT_TRUE(Shown(chest.open));
    EXPECT_FALSE(Shown(chest.close));
    EXPECT_FALSE(chest.requireMedalText.Get()->gameObject().activeSelf());
    EXPECT_FALSE(shaking());
    EXPECT_EQ(controller->Current(), controller->GetPopup<UI::RewardPopup>());

    chest.Claim();
    EXPECT_EQ(popups.count, 1) << "a second claim does nothing";

    // The reset clears both the claim and the medals. The chest is therefore closed again but
    // cannot be claimed until the medals are set back to 40.
    daily->ResetValue();
    EXPECT_FALSE(data.Claimed());
    EXPECT_TRUE(Shown(chest.close));
    chest.Claim();
    EXPECT_EQ(popups.count, 1) << "the reset took the medals back to 0";
    medals->SetValue(40);
    chest.Claim();
    EXPECT_EQ(popups.count, 2);
    EXPECT_TRUE(data.Claimed());
}

TEST_F(MissionScreensTest, BadgesShowWhileAGroupHasSomethingToClaim) {
    OpenHome();
    // Active looks at the whole hierarchy, so a badge inside a closed popup counts as not shown.
    // That is why the tab badges are checked only after the popup has been opened.
    auto badge = [&](const std::string& path) { return Active(path + "/Noti"); };
    const std::string button = Page("Fight/Missions");
    const std::string dailyTab = std::string(kPopup) + "/SafeArea/Panel/TabButtons/DailyButton";
    const std::string weeklyTab = std::string(kPopup) + "/SafeArea/Panel/TabButtons/WeeklyButton";
    EXPECT_FALSE(badge(button));

    Mission* mission = Daily(0);
    mission->SetValue(mission->targetValue);
    EXPECT_TRUE(badge(button));
    Tap(*Find(button));
    StepSeconds(0.3f);
    EXPECT_TRUE(badge(dailyTab));
    EXPECT_FALSE(badge(weeklyTab));
    EXPECT_TRUE(Active(dailyTab + "/Selected")) << "the daily tab opens first";
    EXPECT_FALSE(Active(weeklyTab + "/Selected"));

    Tap(*Find(weeklyTab));
    EXPECT_TRUE(Active(weeklyTab + "/Selected"));
    EXPECT_FALSE(Active(dailyTab + "/Selected"));
    EXPECT_TRUE(Active(std::string(kPopup) + "/SafeArea/Panel/Pages/Weekly"));
    // Switching tabs hides the other page as well as its Selected mark, so only one page is active
    // at a time.
    EXPECT_FALSE(Active(kDaily));

    // Claiming removes the only claimable mission. The home button's badge also depends on the
    // medal chests, so it goes out only while the medals stay below what the first chest needs.
    mission->Claim();
    EXPECT_FALSE(badge(dailyTab));
    EXPECT_FALSE(badge(button)) << "the medals do not reach the first chest";
}

TEST_F(MissionScreensTest, TheAchievementsListEveryAchievementSortedWhenShown) {
    auto* achievements = Asset<MissionGroup>("achievements");
    Mission* last = achievements->missions.back();
    // The last mission of the group is made claimable before the popup opens, so finding it in the
    // first row proves that the list was sorted and not just copied.
    last->SetValue(last->targetValue);
    OpenHome();
    Tap(*Find(Page("Fight/Achievements")));
    StepSeconds(0.3f);
    auto* popup = controller->GetPopup<UI::AchievementPopup>();
    ASSERT_EQ(controller->Current(), popup);
    ASSERT_EQ(popup->missionItems.size(), achievements->missions.size());
    EXPECT_GE(popup->missionItems.size(), 5u);
    EXPECT_EQ(popup->missionItems.front().Get()->mission, last) << "the claimable one first";
    EXPECT_TRUE(popup->missionItems.front().Get()->button.Get()->activeInHierarchy());
}

TEST(MissionRowOrder, IsStableWithinEqualKeys) {
    // This test has no fixture, so it clears the game data itself before and after.
    Kelvane::DataStorage::GameData::Clear();
    Mission open1, open2, claimed, claimable;
    int number = 0;
    // The ids differ, order_0 to order_3, but target and reward are equal, so only the state of a
    // mission and its place in the input can decide the order.
    for (Mission* m : {&open1, &open2, &claimed, &claimable}) {
        m->id = "order_" + std::to_string(number++);
        m->targetValue = 1;
        m->reward = 5;
    }
    claimed.SetValue(1);
    claimed.SetClaimed(true);
    claimable.SetValue(1);
    // The input starts with the claimed mission, which must move to the end, while open1 stays
    // before open2 as given. The null entry is left out of the result.
    EXPECT_EQ(UI::SortedForRows({&claimed, &open1, nullptr, &claimable, &open2}),
              (std::vector<Mission*>{&claimable, &open1, &open2, &claimed}));
    Kelvane::DataStorage::GameData::Clear();
}

}  // namespace
}  // namespace Torvask::Testing
