/*
 * Keeps one product's saved purchase state and carries out its delivery. Purchase passes the
 * request to the owning Store, which comes back through OnPurchased once the service hands over
 * the purchase. The saved time of the last delivery drives the cooldown, while the service's price
 * data lives in memory and is dropped at each Initialize. The Store must call SetStore before
 * Purchase can have an effect.
 */
#include "services/store/ProductData.h"

#include "engine/platform/DeviceIdentifier.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "services/store/Store.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;
using Kelvane::Utils::TimeUtils;

int ProductData::PurchasesCount() const {
    return GameData::Get(id + "_count", 0);
}

void ProductData::SetPurchasesCount(int count) {
    GameData::Set(id + "_count", count);
}

bool ProductData::Purchased() const {
    return GameData::Get(id + "_purchased", false);
}

void ProductData::SetPurchased(bool purchased) {
    GameData::Set(id + "_purchased", purchased);
}

double ProductData::LastTimePurchase() const {
    return GameData::Get(id + "_last_time", 0.0);
}

void ProductData::SetLastTimePurchase(double seconds) {
    GameData::Set(id + "_last_time", seconds);
}

const std::string& ProductData::StoreSpecificId() const {
    return Engine::DeviceIdentifier::platform() == Engine::DeviceIdentifier::Platform::Android ? googlePlayId
                                                                                               : appStoreId;
}

std::string ProductData::PriceString() const {
    if (metadata_ && !metadata_->localizedPriceString.empty())
        return metadata_->localizedPriceString;
    return Engine::Strings::Format("${0}", price);
}

std::string ProductData::RewardText() const {
    if (!rewardConfig)
        return "";
    const std::vector<RewardData> sure = rewardConfig->GetSureReward();
    return sure.empty() ? "" : Engine::Strings::Format("{0:0.#}", sure.front().Value);
}

// The comparison is strict: with an interval of 60 and a delivery at 1000, 1060 is still refused
// and 1061 is allowed. An interval of 0 still needs the clock to have moved on.
bool ProductData::CanPurchase() const {
    return purchaseInterval < 0 || TimeUtils::CurrentSeconds() - LastTimePurchase() > purchaseInterval;
}

void ProductData::Purchase() {
    if (store_)
        store_->PurchaseProduct(this);
}

void ProductData::Initialize() {
    BaseSO::Initialize();
    // A negative interval also passes this test once the last delivery lies in the past, so an
    // unlimited consumable loses its mark at start-up. Other product types keep theirs.
    if (productType == Engine::ProductType::Consumable &&
        TimeUtils::CurrentSeconds() - LastTimePurchase() > purchaseInterval)
        SetPurchased(false);
    metadata_.reset();
}

// A null product leaves the metadata empty after Initialize, so PriceString keeps showing the
// authored price. Listeners are told in both cases.
void ProductData::OnInitialized(const Engine::StoreProduct* serviceProduct) {
    if (serviceProduct)
        metadata_ = *serviceProduct;
    OnChangedEvent.Invoke(this);
}

void ProductData::OnPurchased() {
    Kelvane::DebugUtils::Quodrik::Log("Purchased product " + id + " success");
    // Count, mark and time are written before the rewards and events, so a listener that asks
    // CanPurchase already sees the new cooldown.
    SetPurchasesCount(PurchasesCount() + 1);
    SetPurchased(true);
    SetLastTimePurchase(TimeUtils::CurrentSeconds());
    std::vector<RewardData> rewards;
    if (rewardConfig) {
        rewards = rewardConfig->GetSureReward();
        rewardConfig->Take(rewards);
    }
    if (rewardCollection) {
        // Filled before the popup event is raised, so its listeners find this delivery's rewards.
        // Without a collection the popup is not raised.
        rewardCollection->ClearAndAddRange(rewards);
        if (showRewardPopupEvent)
            showRewardPopupEvent->Raise();
    }
    TriggerPurchased();
    // Comes last, so one save covers the purchase state, the granted rewards and what listeners
    // changed during the events.
    GameData::Save();
}

void ProductData::TriggerPurchased() {
    OnPurchasedEvent.Invoke(this);
    OnChangedEvent.Invoke(this);
}

void ProductData::Reflect(Engine::Registry& registry) {
    registry.Class<ProductData, Kelvane::Core::BaseSO>("Torvask::ProductData")
        .Field("googlePlayId", &ProductData::googlePlayId)
        .Field("appStoreId", &ProductData::appStoreId)
        .Field("productType", &ProductData::productType)
        .Field("purchaseInterval", &ProductData::purchaseInterval)
        .Field("title", &ProductData::title)
        .Field("desc", &ProductData::desc)
        .Field("icon1", &ProductData::icon1)
        .Field("icon2", &ProductData::icon2)
        .Field("price", &ProductData::price)
        .Field("rewardConfig", &ProductData::rewardConfig)
        .Field("rewardCollection", &ProductData::rewardCollection)
        .Field("showRewardPopupEvent", &ProductData::showRewardPopupEvent)
        .Method("Purchase", &ProductData::Purchase);
}

}  // namespace Torvask
