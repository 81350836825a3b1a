// The seven-day calendar on a clock the test sets: first launch, same-day launches, skipped claims and weeks, the
// cycle's restart, local midnight, the clock turned back, time-zone changes; claims; and damaged saved counters.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/rewards/DailyReward.h"
#include "tests/services/support/TestClock.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

// One calendar asset with seven rewards of 1 to 7 diamonds, so the diamond balance tells which
// days were paid. Its id also begins the keys of its saved counters.
class DailyRewardTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        daily = Keep<DailyReward>("test daily");
        daily->id = "daily";
        // Day d pays d diamonds.
        for (int day = 1; day <= 7; ++day)
            daily->rewardConfigs.push_back(MakeReward({Entry(RewardType::Diamond, day)}));
        daily->OnChangedEvent.Add([this] { ++changes; });
    }

    DailyReward* daily = nullptr;
    int changes = 0;
};

// Each step is a launch: move the clock, check, then claim. A later local day unlocks one more
// day, but only if nothing is left unclaimed, and a skipped week still unlocks just one.
TEST_F(DailyRewardTest, EachNewDayUnlocksTheNextDayOnceEverythingIsClaimed) {
    struct Step {
        const char* local;  // the launch's local time; null: the zone changes, the instant stays
        double zone;
        int claims;  // claims made after the check
        int unlocked;
        int claimed;
        bool changed;  // the check saw a new day
    };
    // In the unclaimed case the second launch does see a new day, yet stays at 1 unlocked; once
    // that is claimed, the third launch goes to 2. In the zone case Wednesday is first seen at
    // +14, so reaching it again at -5 unlocks nothing.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"first launch and the same day again",
         {{"2024-05-07 10:00:00", 0, 0, 1, 0, true}, {"2024-05-07 22:00:00", 0, 1, 1, 1, false}}},
        {"local midnight",
         {{"2024-05-07 10:00:00", 0, 1, 1, 1, true},
          {"2024-05-07 23:59:59", 0, 0, 1, 1, false},
          {"2024-05-08 00:00:00", 0, 0, 2, 1, true}}},
        {"a day left unclaimed",
         {{"2024-05-07 10:00:00", 0, 0, 1, 0, true},
          {"2024-05-08 10:00:00", 0, 1, 1, 1, true},  // nothing more unlocked; the day is still there
          {"2024-05-09 10:00:00", 0, 0, 2, 1, true}}},
        {"a week skipped", {{"2024-05-07 10:00:00", 0, 1, 1, 1, true}, {"2024-05-14 10:00:00", 0, 0, 2, 1, true}}},
        {"the clock a day back after a new day",
         {{"2024-05-07 10:00:00", 0, 1, 1, 1, true},
          {"2024-05-06 10:00:00", 0, 0, 1, 1, false},
          {"2024-05-07 11:00:00", 0, 0, 1, 1, false},
          {"2024-05-08 00:00:00", 0, 0, 2, 1, true}}},
        {"zone changes at 23:30",
         {{"2024-05-07 23:30:00", 1, 1, 1, 1, true},
          {nullptr, 14, 1, 2, 2, true},   // Wednesday 12:30
          {nullptr, -5, 0, 2, 2, false},  // Tuesday 17:30
          {"2024-05-08 00:00:00", -5, 0, 2, 2, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same asset serves every case, so its counters are dropped to make each one begin as
        // a first launch.
        GameData::Clear();
        TestClock clock;
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            SCOPED_TRACE("step " + std::to_string(s + 1));
            if (step.local) {
                clock.Set(step.local, step.zone);
            } else {
                clock.MoveZone(step.zone);
            }
            // Zeroed right before the check and compared right after it, so changes raised by
            // claims do not count.
            changes = 0;
            daily->Check();
            EXPECT_EQ(changes, step.changed ? 1 : 0);
            for (int claim = 0; claim < step.claims; ++claim)
                EXPECT_TRUE(daily->Claim());
            EXPECT_EQ(daily->DayCount(), step.unlocked);
            EXPECT_EQ(daily->DayClaimed(), step.claimed);
            EXPECT_EQ(daily->Claimable(), step.claimed < step.unlocked);
        }
    }
}

// Seven launches a day apart pay 1 + 2 + ... + 7 = 28 diamonds. The claim of day seven sets both
// counters back to 0 at once, without waiting for the next check.
TEST_F(DailyRewardTest, ClaimsPayTheirDayInOrderAndDaySevenRestartsTheCycleUnsaved) {
    TestClock clock;
    clock.Set("2024-05-01 10:00:00");
    double paid = 0;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        daily->Check();
        EXPECT_TRUE(daily->Claim());
        EXPECT_FALSE(daily->Claim());  // one claim a day
        paid += day;
        EXPECT_EQ(diamond->Value(), paid);
        // Exactly 24 hours, so each round starts at 10:00 on the next day, and the loop ends with
        // the clock already on 8 May.
        clock.Advance(86400);
    }
    EXPECT_EQ(daily->DayCount(), 0);
    EXPECT_EQ(daily->DayClaimed(), 0);
    changes = 0;
    // Nothing is unlocked between the end of a cycle and the next check, so a claim is refused and
    // raises no change.
    EXPECT_FALSE(daily->Claim());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(diamond->Value(), 28);
    daily->Check();
    EXPECT_EQ(daily->DayCount(), 1);
    // None of the claims and checks above has written the data file.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(Engine::Application::persistentDataPath()) / "data.dat"));
}

// Unlocked days are brought into 0 to 7, and claimed days into 0 to the unlocked count: 9 and 3
// become 7 and 3, so the claim pays day 4. 3 and 5 become 3 and 3, which leaves nothing to claim.
// The last case has sound counters but only five rewards, so day 6 pays day 5's.
TEST_F(DailyRewardTest, DamagedCountersAreLoggedAndBroughtBackIntoTheCycle) {
    const struct {
        int unlocked, claimed;
        size_t configs;
        int keptUnlocked, keptClaimed;
        double paid;  // by a claim after the check
        std::vector<std::string> errors;
    } cases[] = {
        {9, 3, 7, 7, 3, 4, {"daily: saved days unlocked 9 and claimed 3 lie outside the cycle; kept as 7 and 3"}},
        {-2, -1, 7, 0, 0, 0, {"daily: saved days unlocked -2 and claimed -1 lie outside the cycle; kept as 0 and 0"}},
        {3, 5, 7, 3, 3, 0, {"daily: saved days unlocked 3 and claimed 5 lie outside the cycle; kept as 3 and 3"}},
        {6, 5, 5, 6, 5, 5, {"daily: no reward for day 6; day 5's is given"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " " + std::to_string(c.claimed));
        GameData::Clear();
        // The balance is emptied for each case, so it shows this case's claim alone.
        diamond->SetValue(0);
        GameData::Set("daily_day_passed", c.unlocked);
        GameData::Set("daily_day_claimed", c.claimed);
        // Today is stored as the last day seen, so the check finds no new day and the counters
        // show the repair alone.
        GameData::Set<int64_t>("daily_last_day", Kelvane::Utils::TimeUtils::CurrentDays());
        // Only the last case shortens the list. It has to stay last, as growing the list again
        // would add empty rewards and not the old ones.
        daily->rewardConfigs.resize(c.configs);
        // Open over both the check and the claim, so the messages of either are caught.
        Engine::LogCapture log;
        daily->Check();
        EXPECT_EQ(daily->DayCount(), c.keptUnlocked);
        EXPECT_EQ(daily->DayClaimed(), c.keptClaimed);
        daily->Claim();
        EXPECT_EQ(diamond->Value(), c.paid);
        std::vector<std::string> errors;
        // Entries of every level are gathered, so any message beyond the expected one fails the
        // case.
        for (const Engine::LogEntry& entry : log.entries())
            errors.push_back(entry.text);
        EXPECT_EQ(errors, c.errors);
    }
}

}  // namespace
}  // namespace Torvask::Testing
