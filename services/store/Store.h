#pragma once

#include <string>
#include <vector>

#include "engine/platform/Purchasing.h"
#include "framework/core/BaseSO.h"
#include "services/store/ProductEvents.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class ProductData;

// The selling side: registers the products with the purchase service at start-up, starts one purchase at a time and
// delivers what was bought. Deliveries that arrive before the home scene has fully loaded wait in a queue. A purchase
// is confirmed to the service only once its delivery is saved: a queued one, or one refused at delivery, stays open
// at the service, which hands it again at the next start.
class Store : public Kelvane::Core::BaseSO, public Engine::PurchaseListener {
public:
    std::vector<ProductData*> products;
    ProductDataEvent* purchaseBeginEvent = nullptr;
    ProductDataEvent* purchaseEndEvent = nullptr;
    ProductDataEvent* purchaseSuccessEvent = nullptr;

    // Both service handles are known.
    bool Initialized() const { return controller_ && extensions_; }
    // The first scene's step: the products are initialised and registered, then the service is started.
    void Initialize() override;
    // Refused, with an error line, unless the store is ready, no other purchase runs and the product can be bought.
    void PurchaseProduct(ProductData* productData);
    // Once: deliveries are immediate from now on, and the queued ones are delivered in arrival order.
    void OnGameFullyLoaded();
    // Queues the delivery before full load; afterwards delivers it when the product's cooldown allows. True when it
    // was delivered (and saved).
    bool HandlePurchase(ProductData* product, const Engine::Purchase& purchase);
    ProductData* GetProduct(const std::string& id) const;
    std::vector<std::string> GetIds() const;

    void OnInitialized(Engine::PurchaseController& controller, Engine::PurchaseExtensions& extensions) override;
    void OnInitializeFailed(Engine::PurchaseFailure reason, const std::string& message) override;
    Engine::PurchaseAnswer ProcessPurchase(const Engine::Purchase& purchase) override;
    void OnPurchaseFailed(const Engine::StoreProduct& product, Engine::PurchaseFailure reason) override;
    void OnDeferred(const Engine::StoreProduct& product);

    bool purchaseInProgress() const { return purchaseInProgress_; }
    bool gameFullyLoaded() const { return gameFullyLoaded_; }
    size_t pendingCount() const { return pendingPurchases_.size(); }

    static void Reflect(Engine::Registry& registry);

private:
    struct Pending {
        ProductData* product;
        Engine::Purchase purchase;
    };

    Engine::PurchaseController* controller_ = nullptr;
    Engine::PurchaseExtensions* extensions_ = nullptr;
    std::vector<Pending> pendingPurchases_;
    bool purchaseInProgress_ = false;
    bool gameFullyLoaded_ = false;
};

}  // namespace Torvask
