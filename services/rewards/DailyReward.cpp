/*
 * Runs a login calendar from three saved numbers: the last day seen, the days unlocked and the
 * days claimed. Check moves the unlocked count at most once per calendar day, and Claim moves the
 * claimed count after paying. Both work from ReadCounters, which keeps 0 <= claimed <= unlocked <=
 * kDays.
 */
#include "services/rewards/DailyReward.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;
using Kelvane::DebugUtils::Quodrik;

int64_t DailyReward::LastDay() const {
    return GameData::Get<int64_t>(id + "_last_day", 0);
}

void DailyReward::SetLastDay(int64_t day) {
    GameData::Set<int64_t>(id + "_last_day", day);
}

DailyReward::Counters DailyReward::ReadCounters() const {
    const int count = GameData::Get(id + "_day_passed", 0);
    const int claimed = GameData::Get(id + "_day_claimed", 0);
    // Claimed is limited by the already limited count: a save with 3 unlocked and 5 claimed is
    // kept as 3 and 3.
    const Counters kept{std::clamp(count, 0, kDays), std::clamp(claimed, 0, std::clamp(count, 0, kDays))};
    if (kept.count != count || kept.claimed != claimed) {
        Quodrik::LogErrorFormat(
            "{0}: saved days unlocked {1} and claimed {2} lie outside the cycle; kept as {3} and {4}", id, count,
            claimed, kept.count, kept.claimed);
        // Written back even from a const read, so that the error is logged once and not again on
        // each later read.
        GameData::Set(id + "_day_passed", kept.count);
        GameData::Set(id + "_day_claimed", kept.claimed);
    }
    return kept;
}

int DailyReward::DayCount() const {
    return ReadCounters().count;
}

void DailyReward::SetDayCount(int days) {
    GameData::Set(id + "_day_passed", days);
}

int DailyReward::DayClaimed() const {
    return ReadCounters().claimed;
}

void DailyReward::SetDayClaimed(int days) {
    GameData::Set(id + "_day_claimed", days);
}

void DailyReward::Check() {
    const int64_t today = Kelvane::Utils::TimeUtils::CurrentDays();
    if (LastDay() >= today)
        return;
    // The day is used up even if nothing is unlocked. With 3 unlocked and 2 claimed the count
    // stays 3, and claiming later that day does not unlock day 4 until the next new day. Several
    // missed days also unlock just one.
    SetLastDay(today);
    const Counters days = ReadCounters();
    if (days.count == days.claimed)
        SetDayCount(std::min(days.count + 1, kDays));
    OnChangedEvent.Invoke();
}

std::optional<std::vector<RewardData>> DailyReward::Claim() {
    const Counters days = ReadCounters();
    if (days.claimed >= days.count)
        return std::nullopt;
    // Returns before the counter moves, so the day stays claimable.
    if (rewardConfigs.empty()) {
        Quodrik::LogErrorFormat("{0}: no reward for day {1}", id, days.claimed + 1);
        return std::nullopt;
    }
    int index = days.claimed;
    // With five configs, day 7 has index 6 and is paid with index 4, the reward of day 5.
    if (index >= static_cast<int>(rewardConfigs.size())) {
        index = static_cast<int>(rewardConfigs.size()) - 1;
        Quodrik::LogErrorFormat("{0}: no reward for day {1}; day {2}'s is given", id, days.claimed + 1, index + 1);
    }
    std::vector<RewardData> rewards;
    // An empty slot grants nothing, yet the day counts as claimed and an empty list is returned,
    // which differs from nullopt.
    if (RewardConfig* config = rewardConfigs[static_cast<size_t>(index)]) {
        rewards = config->GetSureReward();
        config->Take(rewards);
    }
    const int claimed = days.claimed + 1;
    if (claimed == kDays && days.count == kDays) {
        // Claimed goes to 0 before the count, so it is not above the count between the two writes.
        // Day 1 then unlocks at the next Check that sees a new day.
        SetDayClaimed(0);
        SetDayCount(0);
    } else {
        SetDayClaimed(claimed);
    }
    OnChangedEvent.Invoke();
    return rewards;
}

void DailyReward::Reflect(Engine::Registry& registry) {
    registry.Class<DailyReward, Kelvane::Core::BaseSO>("Torvask::DailyReward")
        .Field("rewardConfigs", &DailyReward::rewardConfigs)
        .Check("seven days", [](const DailyReward& daily, std::string& reason) {
            // Longer lists pass too, but a null entry anywhere fails the check.
            const bool full = std::count(daily.rewardConfigs.begin(), daily.rewardConfigs.end(), nullptr) == 0;
            if (daily.rewardConfigs.size() >= static_cast<size_t>(kDays) && full)
                return true;
            reason = "rewardConfigs needs a reward for each of the " + std::to_string(kDays) + " days";
            return false;
        });
}

}  // namespace Torvask
