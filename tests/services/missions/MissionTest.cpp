// Missions and their groups: the three progress rules, claims, the daily and weekly resets and remaining times on a
// clock the test sets (midnight, the days of the week, the clock turned back, time-zone changes), the badge, and
// the launcher that keeps the groups going.
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/stats/StringFormat.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionChestData.h"
#include "services/missions/MissionGroup.h"
#include "services/missions/MissionLauncher.h"
#include "tests/services/support/TestClock.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;
using Kelvane::DataType::ShortDouble;
using Type = Mission::Type;

// Missions, groups and chests are built in code here, and all of them share one medal variable as
// currency. A claim by any mission therefore adds to the same balance, and the reset of a group
// that uses it sets that balance back to 0.
class MissionTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        medals = Keep<Kelvane::Variables::ShortDoubleVariable>("test medals");
        // The variable needs both an id and the savable flag, as a later test drops the loaded
        // data and expects the balance to come back.
        medals->id = "test_medals";
        medals->isSavable = true;
    }

    Mission* MakeMission(const std::string& id, Type type, double target, int reward = 20) {
        auto* mission = Keep<Mission>("test mission " + id);
        mission->id = id;
        mission->type = type;
        mission->targetValue = target;
        mission->reward = reward;
        mission->currency = medals;
        // Each mission gets an event of its own, so feeding one never moves another.
        mission->event = Keep<Kelvane::Events::ShortDoubleEvent>("test event " + id);
        return mission;
    }
    MissionGroup* MakeGroup(const std::string& id, MissionGroup::ResetType reset, std::vector<Mission*> missions) {
        auto* group = Keep<MissionGroup>("test group " + id);
        group->id = id;
        group->resetType = reset;
        group->currency = medals;
        group->missions = std::move(missions);
        return group;
    }
    // The required medals are the price shown to the badge and the claim; the reward is a fixed 30
    // diamonds, so a paid chest can be read off the diamond balance.
    MissionChestData* MakeMedalChest(const std::string& id, int requireMedal) {
        auto* chest = Keep<MissionChestData>("test medal chest " + id);
        chest->id = id;
        chest->requireMedal = requireMedal;
        chest->rewardConfig = MakeReward({Entry(RewardType::Diamond, 30)});
        return chest;
    }
    // Raises the mission's event once per value, in order. Nothing is written to the mission
    // directly, so the values count only while it listens. Tests use this both to make progress
    // and to prove that a mission has stopped hearing.
    static void Feed(Mission& mission, std::initializer_list<double> values) {
        for (double value : values)
            mission.event->Raise(ShortDouble(value));
    }

    Kelvane::Variables::ShortDoubleVariable* medals = nullptr;
};

// Every case has the target 10. The summing rule gets 4 + 4 + 4 = 12 and must ignore a fourth 4,
// as it left the event at 12. The other two rules replace the value: 5 then 3 leaves 3. For the
// integer rule 9.9 must not round up to 10, while 10.2 reaches the target and is kept with its
// fraction.
TEST_F(MissionTest, EachRuleCountsItsWayAndAReachedMissionStopsListening) {
    const struct {
        Type type;
        double target;
        std::initializer_list<double> fed;
        double value;
        bool reached;
    } cases[] = {
        {Type::SumGreaterOrEqual, 10, {4, 4, 4}, 12, true},  // the last value is added whole
        {Type::SumGreaterOrEqual, 10, {4, 4, 4, 4}, 12, true},
        {Type::GreaterOrEqual, 10, {5, 3}, 3, false},  // a replacing value may fall
        {Type::GreaterOrEqualInt, 10, {9.9}, 9.9, false},
        {Type::GreaterOrEqualInt, 10, {9.9, 10.2}, 10.2, true},
        {Type::GreaterOrEqual, 10, {10, 2}, 10, true},
    };
    int made = 0;
    for (const auto& c : cases) {
        // The trace is the index from zero, since the counter moves only on the next line: trace 0
        // belongs to mission_1.
        SCOPED_TRACE(made);
        // A new id per case keeps the progress of one case from being picked up by the next.
        Mission* mission = MakeMission("mission_" + std::to_string(++made), c.type, c.target);
        mission->ListenEvents();
        Feed(*mission, c.fed);
        EXPECT_EQ(mission->Value(), c.value);
        EXPECT_EQ(mission->ReachTarget(), c.reached);
        EXPECT_EQ(mission->Claimable(), c.reached);
        // A reached mission has removed itself from the event. That is why 10 followed by 2 stays
        // at 10 even under a replacing rule.
        EXPECT_EQ(mission->event->listenerCount(), c.reached ? 0u : 1u);
        EXPECT_EQ(mission->ShouldShowProgress(), c.type == Type::SumGreaterOrEqual);
    }
}

// Walks one mission through the whole life of a claim: too early, due, repeated, and read back
// from saved data. With target 2 and reward 20, the balance must go 0, 20, 20.
TEST_F(MissionTest, AClaimPaysOnceAndIsSaved) {
    Mission* mission = MakeMission("ads", Type::SumGreaterOrEqual, 2, 20);
    mission->descriptionFormat = Keep<StringFormat>("test format");
    mission->descriptionFormat->format = "Watch {0} ads";
    // The placeholder is filled with the target value, here 2, and not with the progress, which is
    // still 0.
    EXPECT_EQ(mission->Description(), "Watch 2 ads");
    int changes = 0;
    // The count proves that refused claims stay silent: two fed values make 2, the paying claim
    // makes 3, and the claims before and after it add nothing.
    mission->OnChangedEvent.Add([&] { ++changes; });
    mission->ListenEvents();

    mission->Claim();  // not reached: nothing
    EXPECT_EQ(medals->Value(), 0);
    Feed(*mission, {1, 1});
    EXPECT_EQ(changes, 2);
    mission->Claim();
    // The second call must find the mission claimed already; otherwise the balance would be 40.
    mission->Claim();
    EXPECT_EQ(medals->Value(), 20);
    EXPECT_TRUE(mission->Claimed());
    EXPECT_FALSE(mission->Claimable());
    EXPECT_EQ(changes, 3);
    // Drops the values held in memory, so the checks below pass only if the claim, the medals and
    // the progress had been saved.
    GameData::Clear();
    EXPECT_EQ(medals->Value(), 20);
    EXPECT_TRUE(mission->Claimed());
    EXPECT_EQ(mission->Value(), 2);
}

// A daily and a weekly group checked at each step of a clock the test moves: whether each reset (its medals go back
// to 0) and the daily and weekly times left. 2024-05-05 is a Sunday.
TEST_F(MissionTest, GroupsResetAtLocalMidnightAndOnMondaysFollowingTheClock) {
    // Times left are in seconds. The two flags tell whether a group resets in this very step, not
    // whether it has ever done so.
    struct Step {
        const char* local;  // the local time set, or null to keep the instant
        double zone;        // hours ahead of UTC
        bool daily;
        bool weekly;
        double dailyLeft;  // negative: not looked at
        double weeklyLeft;
    };
    // Tuesday 7 May at 10:00 has 14 hours to midnight and then 5 whole days to Monday the 13th,
    // hence 5 * 86400 + 14 * 3600. A group resets only when the local day or week is later than
    // the one it last reset in. So after a reset on Wednesday, going back to Tuesday does nothing,
    // and neither does reaching Wednesday again; in the zone case the next daily reset waits for
    // Thursday.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"local midnight",
         {{"2024-05-07 10:00:00", 0, true, true, 14 * 3600, 5 * 86400 + 14 * 3600},
          {"2024-05-07 23:59:59", 0, false, false, 1, 5 * 86400 + 1},
          {"2024-05-08 00:00:00", 0, true, false, 86400, 5 * 86400}}},
        {"Sunday to Monday",
         {{"2024-05-05 20:00:00", 0, true, true, 4 * 3600, 4 * 3600},
          {"2024-05-06 00:00:01", 0, true, true, 86400 - 1, 7 * 86400 - 1}}},
        {"Sunday to Tuesday",
         {{"2024-05-05 20:00:00", 0, true, true, -1, -1}, {"2024-05-07 09:00:00", 0, true, true, -1, -1}}},
        {"Monday to Wednesday",
         {{"2024-05-06 08:00:00", 0, true, true, -1, -1}, {"2024-05-08 08:00:00", 0, true, false, -1, -1}}},
        {"the clock a day back after a reset",
         {{"2024-05-07 10:00:00", 0, true, true, -1, -1},
          {"2024-05-08 00:00:05", 0, true, false, -1, -1},
          {"2024-05-07 10:00:00", 0, false, false, 14 * 3600, -1},
          {"2024-05-08 00:00:10", 0, false, false, -1, -1}}},
        {"zone changes at 23:30",
         {{"2024-05-07 23:30:00", 1, true, true, 1800, -1},
          {nullptr, 14, true, false, 11.5 * 3600, -1},  // Wednesday 12:30
          {nullptr, -5, false, false, 6.5 * 3600, -1},  // Tuesday 17:30
          {"2024-05-08 00:00:00", -5, false, false, -1, -1},
          {"2024-05-09 00:00:00", -5, true, false, -1, -1}}},
        {"a week later on Sunday",
         {{"2024-05-06 00:00:00", 0, true, true, -1, 7 * 86400}, {"2024-05-12 23:00:00", 0, true, false, -1, 3600}}},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestClock clock;
        // Fresh ids give each case groups without a saved reset, which the first step relies on.
        const std::string suffix = std::to_string(++made);
        auto* dailyMedals = medals;
        auto* weeklyMedals = Keep<Kelvane::Variables::ShortDoubleVariable>("test weekly medals " + suffix);
        weeklyMedals->id = "weekly_medals_" + suffix;
        weeklyMedals->isSavable = true;
        MissionGroup* daily = MakeGroup("daily_" + suffix, MissionGroup::ResetType::Daily, {});
        MissionGroup* weekly = MakeGroup("weekly_" + suffix, MissionGroup::ResetType::Weekly, {});
        // The weekly group needs a currency of its own. A reset zeroes the group's medals, so with
        // a shared variable nobody could tell which of the two had reset.
        weekly->currency = weeklyMedals;
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            SCOPED_TRACE("step " + std::to_string(s + 1));
            if (step.local) {
                clock.Set(step.local, step.zone);
            } else {
                // Keeps the instant and changes only the offset: 23:30 at +1 is 22:30 UTC, which
                // is 12:30 on Wednesday at +14 and 17:30 on Tuesday at -5.
                clock.MoveZone(step.zone);
            }
            // Both balances are made non-zero before each tick, so a 0 afterwards can only come
            // from a reset in this step.
            dailyMedals->SetValue(1);
            weeklyMedals->SetValue(1);
            if (s == 0) {
                // The first start: nothing saved yet, so both reset at once.
                EXPECT_EQ(daily->LastTimeReset(), 0);
                // Initialize runs in the first step only; every later reset has to be noticed by
                // Tick.
                daily->Initialize();
                weekly->Initialize();
            }
            daily->Tick();
            weekly->Tick();
            EXPECT_EQ(dailyMedals->Value() == 0, step.daily);
            EXPECT_EQ(weeklyMedals->Value() == 0, step.weekly);
            if (step.dailyLeft >= 0) {
                EXPECT_DOUBLE_EQ(daily->RemainTime(), step.dailyLeft);
            }
            if (step.weeklyLeft >= 0) {
                EXPECT_DOUBLE_EQ(weekly->RemainTime(), step.weeklyLeft);
            }
        }
    }
}

// Follows one group over a midnight: first reset, a mission and a chest claimed, the next day's
// reset, then the group told to stop. The second mission is never fed and is there to show that a
// reset writes untouched missions too.
TEST_F(MissionTest, AResetClearsMissionsAndChestsSavesAndMissionsCountAgainWithoutARestart) {
    TestClock clock;
    clock.Set("2024-05-07 22:00:00");
    Mission* chests = MakeMission("open_chests", Type::SumGreaterOrEqual, 2);
    Mission* none = MakeMission("nothing", Type::SumGreaterOrEqual, 1);
    MissionGroup* group = MakeGroup("daily", MissionGroup::ResetType::Daily, {chests, none});
    MissionChestData* chest = MakeMedalChest("medal_chest_40", 40);
    group->missionChestData = {chest};
    int groupChanges = 0;
    group->OnChangedEvent.Add([&] { ++groupChanges; });
    // Listening comes before Initialize, because the group passes on its members' changes only
    // while it listens. In the other order the writes of the first reset, 2 * 2 + 1 = 5, would go
    // uncounted.
    group->ListenEvents();
    group->Initialize();
    EXPECT_EQ(groupChanges, 5);  // the first start's reset: two writes per mission, one for the chest

    Feed(*chests, {1, 1});
    chests->Claim();
    EXPECT_EQ(medals->Value(), 20);
    // The mission has left its event after reaching 2. The reset below must bring it back, or it
    // would stay deaf on the new day.
    EXPECT_EQ(chests->event->listenerCount(), 0u);
    // The claim paid only 20, so the balance is raised by hand to the 40 the chest asks for.
    medals->SetValue(40);
    chest->Claim();
    EXPECT_EQ(diamond->Value(), 30);
    EXPECT_TRUE(chest->Claimed());

    clock.Set("2024-05-08 00:00:01");
    group->Tick();
    EXPECT_EQ(medals->Value(), 0);
    EXPECT_EQ(chests->Value(), 0);
    EXPECT_FALSE(chests->Claimed());
    EXPECT_FALSE(chest->Claimed());
    GameData::Clear();  // the reset was written
    // The saved mark is a day number, not a time, so it equals today's number whatever the hour of
    // the reset.
    EXPECT_EQ(group->LastTimeReset(), Kelvane::Utils::TimeUtils::CurrentDays());
    EXPECT_FALSE(chest->Claimed());
    // No ListenEvents call was made since the mission dropped out, so counting this 1 proves that
    // the reset subscribed it again.
    Feed(*chests, {1});
    EXPECT_EQ(chests->Value(), 1);

    group->StopListenEvents();
    Feed(*chests, {1});
    EXPECT_EQ(chests->Value(), 1);
    const int before = groupChanges;
    // The reset had cleared this flag, so setting it is a real change; the group must no longer
    // pass it on.
    chest->SetClaimed(true);
    EXPECT_EQ(groupChanges, before);
}

// The group is neither listening nor initialized here. Its answer thus comes from the state at the
// moment of the call, and no first reset wipes the medals between the steps.
TEST_F(MissionTest, TheBadgeShowsAClaimableMissionOrAnAffordableUnclaimedChest) {
    Mission* mission = MakeMission("win", Type::GreaterOrEqual, 1);
    MissionGroup* group = MakeGroup("daily", MissionGroup::ResetType::Daily, {mission});
    MissionChestData* chest = MakeMedalChest("medal_chest_40", 40);
    group->missionChestData = {chest};
    mission->ListenEvents();
    EXPECT_FALSE(group->ShouldShowNoti());
    Feed(*mission, {1});
    EXPECT_TRUE(group->ShouldShowNoti());
    mission->Claim();
    EXPECT_FALSE(group->ShouldShowNoti());  // 20 medals of the 40
    medals->SetValue(40);
    EXPECT_TRUE(group->ShouldShowNoti());
    chest->Claim();
    EXPECT_FALSE(group->ShouldShowNoti());
}

// Midnight is two seconds away, so one clock move takes the running launcher across a reset. The
// test itself never calls ListenEvents, Initialize or Tick on the group; all of that has to come
// from the launcher.
TEST_F(MissionTest, TheLauncherKeepsItsGroupsListeningTickingAndAcrossScenes) {
    TestClock clock;
    clock.Set("2024-05-07 23:59:58");
    Mission* mission = MakeMission("ads", Type::SumGreaterOrEqual, 5);
    MissionGroup* group = MakeGroup("daily", MissionGroup::ResetType::Daily, {mission});
    Engine::GameObject* object = Engine::GameObject::Create("Missions");
    // The object stays inactive while its fields are filled in, so the groups and the ticker are
    // in place when it is enabled.
    object->SetActive(false);
    auto* launcher = object->AddComponent<MissionLauncher>();
    // The null entry checks that an empty slot in the list is passed over and does not stop the
    // real group.
    launcher->groups = {group, nullptr};
    launcher->ticker = Asset<Kelvane::Core::Ticker>("ticker");
    launcher->tick = true;
    object->SetActive(true);
    launcher->Initialize();
    EXPECT_EQ(&object->scene(), &Engine::Scenes::persistent());

    Feed(*mission, {2});
    EXPECT_EQ(mission->Value(), 2);
    StepFrames(1);
    EXPECT_DOUBLE_EQ(group->RemainTime(), 2);
    // 23:59:58 plus 2 seconds is exactly midnight, which already belongs to the new day: the next
    // frame resets and shows a full 86400 seconds left.
    clock.Advance(2);
    StepFrames(1);
    EXPECT_EQ(mission->Value(), 0);  // midnight while running
    EXPECT_DOUBLE_EQ(group->RemainTime(), 86400);

    object->SetActive(false);
    // With the object inactive the mission no longer hears its event, so the value stays at the 0
    // left by the reset.
    Feed(*mission, {2});
    EXPECT_EQ(mission->Value(), 0);
}

}  // namespace
}  // namespace Torvask::Testing
