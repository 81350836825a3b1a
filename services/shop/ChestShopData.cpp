/*
 * Ties a shop offer to a stock of chests: a change of the stock counts as a change of the offer,
 * and opening draws from it. Open itself checks neither price nor advertisement.
 */
#include "services/shop/ChestShopData.h"

#include "engine/reflect/Registry.h"
#include "framework/storage/GameData.h"
#include "stages/rewards/ChestData.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

bool ChestShopData::ShouldShowNoti() const {
    return (chestData && chestData->Count() > 0) || AdsAvailable() || Affordable();
}

std::vector<RewardData> ChestShopData::Open() {
    std::vector<RewardData> rewards = chestData ? chestData->TakeRewards() : std::vector<RewardData>{};
    Kelvane::DataStorage::GameData::Save();
    return rewards;
}

void ChestShopData::ListenEvents() {
    // The cast gives the object the same type as the method's class; StopListenEvents must pass
    // the same pair to remove it.
    if (chestData)
        chestData->OnChangedEvent.Add(static_cast<FreeTakeOffer*>(this), &FreeTakeOffer::TriggerChanged);
}

void ChestShopData::StopListenEvents() {
    if (chestData)
        chestData->OnChangedEvent.Remove(static_cast<FreeTakeOffer*>(this), &FreeTakeOffer::TriggerChanged);
}

void ChestShopData::Reflect(Engine::Registry& registry) {
    registry.Class<ChestShopData, FreeTakeOffer>("Torvask::ChestShopData")
        .Field("chestData", &ChestShopData::chestData);
}

}  // namespace Torvask
