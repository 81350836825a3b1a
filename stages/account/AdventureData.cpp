/*
 * Turns experience into account levels and hands out the level-up rewards. AddExp raises the
 * level, and GetReward follows behind with its own counter, claimRewardLevel, so unclaimed levels
 * add up and are claimed one per call. The two sides meet in HasUnclaimedReward, which compares
 * that counter with the level.
 */
#include "stages/account/AdventureData.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

using Kelvane::DataType::ShortDouble;

int AdventureData::Level() const {
    return adventureLevel ? adventureLevel->Value() : 1;
}

// With a base of 100 and a factor of 1.5, level 1 needs 100 and level 3 needs 100 * 1.5^2 = 225.
ShortDouble AdventureData::GetExpCap(int level) const {
    return expBase * expFactor.Pow(level - 1);
}

void AdventureData::AddExp(ShortDouble value) {
    if (!adventureExp)
        return;
    adventureExp->SetValue(adventureExp->Value() + value);
    const ShortDouble cap = GetExpCap(Level());
    if (adventureExp->Value() < cap)
        return;
    // At level 1 with a cap of 100, 90 held plus 250 gained leaves 240 and level 2, even if 240
    // exceeds the next cap.
    adventureExp->SetValue(adventureExp->Value() - cap);
    const int reached = Level() + 1;
    if (adventureLevel)
        adventureLevel->SetValue(reached);
    if (reachLevelXEvent)
        reachLevelXEvent->Raise(ShortDouble(reached));
}

bool AdventureData::HasUnclaimedReward() const {
    return claimRewardLevel && claimRewardLevel->Value() < Level();
}

std::optional<std::vector<RewardData>> AdventureData::GetReward() {
    if (!HasUnclaimedReward())
        return std::nullopt;
    const int last = static_cast<int>(levelUpRewards.size()) - 1;
    // With three entries, claim level 1 takes index 0 and claim level 5 is clamped to index 2. An
    // empty list is tested first, as clamp needs a valid range.
    RewardConfig* config = last >= 0 ? levelUpRewards[std::clamp(claimRewardLevel->Value() - 1, 0, last)] : nullptr;
    if (!config) {
        Kelvane::DebugUtils::Quodrik::LogErrorFormat("{0}: no level-up reward for level {1}", name(),
                                                     claimRewardLevel->Value());
        return std::nullopt;
    }
    std::vector<RewardData> rewards = config->GetSureReward();
    config->Take(rewards);
    // Advanced before the save, so the granted reward and the moved counter are stored together.
    claimRewardLevel->SetValue(claimRewardLevel->Value() + 1);
    Kelvane::DataStorage::GameData::Save();
    OnChangedEvent.Invoke();
    return rewards;
}

void AdventureData::Reflect(Engine::Registry& registry) {
    registry.Class<AdventureData, Kelvane::Core::BaseSO>("Torvask::AdventureData")
        .Field("adventureExp", &AdventureData::adventureExp)
        .Field("adventureLevel", &AdventureData::adventureLevel)
        .Field("claimRewardLevel", &AdventureData::claimRewardLevel)
        .Field("expBase", &AdventureData::expBase)
        .Field("expFactor", &AdventureData::expFactor)
        .Field("levelUpRewards", &AdventureData::levelUpRewards)
        .Field("reachLevelXEvent", &AdventureData::reachLevelXEvent)
        .Method("Add100Exp", &AdventureData::Add100Exp)
        .Check("level-up rewards", [](const AdventureData& data, std::string& reason) {
            // Both conditions refused here would leave GetReward without a config to grant.
            for (const RewardConfig* config : data.levelUpRewards) {
                if (!config) {
                    reason = "levelUpRewards holds an empty entry";
                    return false;
                }
            }
            if (!data.levelUpRewards.empty())
                return true;
            reason = "levelUpRewards needs at least one reward";
            return false;
        });
}

}  // namespace Torvask
