/*
 * Tracks one chest kind in two stores: the owned count in an assigned variable, the opening count
 * in GameData under the chest's id. TakeRewards advances the opening count, chooses between the
 * normal and the extra config, grants the draw and then raises the opening events. Both count
 * setters notify OnChangedEvent, even when the value is the same as before.
 */
#include "stages/rewards/ChestData.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;

namespace {
constexpr const char* kFirstTimeOpenChestKey = "first_time_open_chest";
}

int ChestData::Count() const {
    return count ? count->Value() : 0;
}

void ChestData::SetCount(int value) {
    if (count)
        count->SetValue(value);
    OnChangedEvent.Invoke();
}

int ChestData::OpenCount() const {
    return GameData::Get(id + "_open_count", 0);
}

void ChestData::SetOpenCount(int value) {
    GameData::Set(id + "_open_count", value);
    OnChangedEvent.Invoke();
}

bool ChestData::FirstTimeOpenChest() {
    return GameData::Get(kFirstTimeOpenChestKey, false);
}

void ChestData::SetFirstTimeOpenChest(bool value) {
    GameData::Set(kFirstTimeOpenChestKey, value);
}

std::vector<RewardData> ChestData::TakeRewards() {
    RewardConfig* drawnFrom = rewardConfig;
    std::vector<RewardData> rewards =
        rewardConfig ? rewardConfig->GetSureRewardAndRandom(1) : std::vector<RewardData>{};
    SetOpenCount(OpenCount() + 1);
    // With openCountToGetExtra at 10 and 9 stored, this opening makes 10, 10 - 10 is 0, and the
    // count restarts at 0. The normal draw is simply dropped, which costs nothing because drawing
    // grants nothing. Listeners hear both writes, the 10 and the 0.
    if (extraReward && openCountToGetExtra - OpenCount() <= 0) {
        SetOpenCount(0);
        drawnFrom = extraReward;
        rewards = extraReward->GetSureRewardAndRandom(1);
    }
    // The config that made the draw also grants it, through its own currency, account and hero
    // fields. With neither config set the list is empty, yet the opening still counts and the
    // events are raised.
    if (drawnFrom)
        drawnFrom->Take(rewards);
    const Kelvane::DataType::ShortDouble one(1);
    if (openChestEvent)
        openChestEvent->Raise(one);
    if (openChestAllEvent)
        openChestAllEvent->Raise(one);
    return rewards;
}

void ChestData::Reflect(Engine::Registry& registry) {
    registry.Enum<ChestType>("Torvask::ChestType",
                             {{"Wood", ChestType::Wood}, {"Rare", ChestType::Rare}, {"Gold", ChestType::Gold}});
    registry.Class<ChestData, Kelvane::Core::BaseSO>("Torvask::ChestData")
        .Field("type", &ChestData::type)
        .Field("icon", &ChestData::icon)
        .Field("count", &ChestData::count)
        .Field("rewardConfig", &ChestData::rewardConfig)
        .Field("openCountToGetExtra", &ChestData::openCountToGetExtra)
        .Field("extraReward", &ChestData::extraReward)
        .Field("openChestEvent", &ChestData::openChestEvent)
        .Field("openChestAllEvent", &ChestData::openChestAllEvent);
}

}  // namespace Torvask
