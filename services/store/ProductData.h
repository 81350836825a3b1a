#pragma once

#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/platform/Purchasing.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
class Sprite;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

class RewardConfig;
class RewardDataCollection;
class Store;

// Something that can be bought.
class IProduct {
public:
    virtual ~IProduct() = default;
    virtual bool CanPurchase() const = 0;
    virtual void Purchase() = 0;

    // Raised after a delivery.
    Engine::Action<IProduct*> OnPurchasedEvent;
};

// An in-app product: its ids in the two stores, its cooldown between purchases and the rewards a delivery grants.
// Saved under its id: "_count" (deliveries), "_purchased" and "_last_time" (local seconds of the last delivery).
class ProductData : public Kelvane::Core::BaseSO, public IProduct {
public:
    std::string googlePlayId;
    std::string appStoreId;
    Engine::ProductType productType = Engine::ProductType::Consumable;
    // Seconds between two purchases; negative: no limit.
    float purchaseInterval = -1;
    std::string title;
    std::string desc;
    Engine::Sprite* icon1 = nullptr;
    Engine::Sprite* icon2 = nullptr;
    // Shown until the store reports the price.
    float price = 0;
    RewardConfig* rewardConfig = nullptr;
    // Where a delivery's rewards are put for the reward popup; may be empty.
    RewardDataCollection* rewardCollection = nullptr;
    Kelvane::Events::Event* showRewardPopupEvent = nullptr;

    // Raised when the store's data of the product arrives and after a delivery.
    Engine::Action<IProduct*> OnChangedEvent;

    const std::string& GooglePlayId() const { return googlePlayId; }
    const std::string& AppStoreId() const { return appStoreId; }
    Engine::ProductType ProductType() const { return productType; }
    const std::string& Title() const { return title; }
    const std::string& Desc() const { return desc; }
    Engine::Sprite* Icon1() const { return icon1; }
    Engine::Sprite* Icon2() const { return icon2; }

    int PurchasesCount() const;
    void SetPurchasesCount(int count);
    bool Purchased() const;
    void SetPurchased(bool purchased);
    double LastTimePurchase() const;
    void SetLastTimePurchase(double seconds);

    // The Google Play id on Android, the App Store id everywhere else.
    const std::string& StoreSpecificId() const;
    // The store's price text once known, else "$" and the authored price.
    std::string PriceString() const;
    // The amount of the first sure reward, "{0:0.#}".
    std::string RewardText() const;
    // No limit, or the cooldown has passed since the last delivery.
    bool CanPurchase() const override;
    void Purchase() override;

    // A consumable whose cooldown has passed is no longer marked purchased; the store's data is forgotten.
    void Initialize() override;
    // The store's data of the product (null when the store does not know it).
    void OnInitialized(const Engine::StoreProduct* serviceProduct);
    void SetStore(Store* owner) { store_ = owner; }
    Store* store() const { return store_; }
    const std::optional<Engine::StoreProduct>& metadata() const { return metadata_; }

    // Counts the delivery, grants the sure rewards, hands them to the reward popup, tells the listeners, saves.
    void OnPurchased();
    void TriggerPurchased();

    static void Reflect(Engine::Registry& registry);

private:
    std::optional<Engine::StoreProduct> metadata_;
    Store* store_ = nullptr;
};

}  // namespace Torvask
