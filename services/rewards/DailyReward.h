#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class RewardConfig;
struct RewardData;

// A seven-day login calendar: each new local day on which the game is opened unlocks the next day of the cycle once
// every unlocked day is claimed; days are claimed one at a time, and claiming day 7 starts the cycle again. Saved under
// the asset's id: "_last_day" (the day number of the last new day seen), "_day_passed" (days unlocked) and
// "_day_claimed" (days claimed).
class DailyReward : public Kelvane::Core::BaseSO {
public:
    static constexpr int kDays = 7;

    // One per day of the cycle, day 1 first.
    std::vector<RewardConfig*> rewardConfigs;

    // Raised after a check that saw a new day and after every claim.
    Engine::Action<> OnChangedEvent;

    int64_t LastDay() const;
    void SetLastDay(int64_t day);
    // The saved counters, brought back into 0..7 (claimed at most unlocked) when a damaged save holds others.
    int DayCount() const;
    void SetDayCount(int days);
    int DayClaimed() const;
    void SetDayClaimed(int days);

    bool Claimable() const { return DayClaimed() < DayCount(); }
    // The home scene's check: a new day unlocks the next day once everything unlocked is claimed.
    void Check();
    // Grants the sure rewards of the next unlocked day and returns them; none when no day is claimable. Not saved.
    std::optional<std::vector<RewardData>> Claim();

    static void Reflect(Engine::Registry& registry);

private:
    struct Counters {
        int count;
        int claimed;
    };
    // Both counters, clamped and written back (with a log line) when the save holds values outside the cycle.
    Counters ReadCounters() const;
};

}  // namespace Torvask
