/*
 * Keeps a chest's claimed state in GameData rather than in the object: a query reads the store,
 * and a write also notifies listeners. A claim goes through that same write before the rewards are
 * taken.
 */
#include "services/missions/MissionChestData.h"

#include "engine/reflect/Registry.h"
#include "framework/storage/GameData.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;

bool MissionChestData::Claimed() const {
    return GameData::Get(id + "_claimed", false);
}

void MissionChestData::SetClaimed(bool claimed) {
    GameData::Set(id + "_claimed", claimed);
    OnChangedEvent.Invoke();
}

std::vector<RewardData> MissionChestData::Claim() {
    SetClaimed(true);
    std::vector<RewardData> rewards;
    // A chest without a config is still marked claimed and returns an empty list.
    if (rewardConfig) {
        rewards = rewardConfig->GetSureReward();
        rewardConfig->Take(rewards);
    }
    GameData::Save();
    return rewards;
}

void MissionChestData::Reflect(Engine::Registry& registry) {
    registry.Class<MissionChestData, Kelvane::Core::BaseSO>("Torvask::MissionChestData")
        .Field("requireMedal", &MissionChestData::requireMedal)
        .Field("rewardConfig", &MissionChestData::rewardConfig);
}

}  // namespace Torvask
