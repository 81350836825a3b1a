#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Purchasing.h"

namespace Engine {

// The desktop stand-in for an in-app purchase service. The catalogue (store id to price text; a product it does not
// list cannot be bought), the outcome of every purchase and the latency of every answer come from the "purchases"
// section of the content's settings.json. Answers are made on the main thread at input polling, once their latency
// has passed in the engine's real time. A paid purchase is written to purchases.json in the data folder until the
// game confirms it, and handed again at the next initialisation while it is not.
class DesktopPurchaseService final : public PurchaseService, public PurchaseController, public PurchaseExtensions {
public:
    enum class Outcome { Success, Failure, Deferral };
    struct Settings {
        std::map<std::string, std::string> catalogue;
        Outcome outcome = Outcome::Success;
        float latency = 0.5f;
    };
    // Reads the "purchases" section; members left out keep their defaults. False, with the reason, when a member is
    // of the wrong kind or out of range.
    static bool ReadSettings(const nlohmann::json& section, Settings& settings, std::string& error);
    static std::string FilePath();
    // The purchases paid and not yet confirmed, in the order they were paid.
    static std::vector<Purchase> ReadOpenPurchases();

    DesktopPurchaseService();
    ~DesktopPurchaseService() override;

    void AddProduct(const std::string& id, ProductType type, const StoreIds& storeIds) override;
    // Reads the settings; answers after the latency, then hands the open purchases of the file one by one.
    void Initialize(PurchaseListener& listener) override;

    const StoreProduct* FindProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Purchase& purchase) override;
    void SetDeferredHandler(DeferredHandler handler) override { deferred_ = std::move(handler); }

    // Makes every answer due by `now` (engine real time), in the order they were scheduled.
    void DeliverDue(double now);
    // Forgets the listener and every answer not yet made; the file keeps the open purchases.
    void Stop();

    const Settings& settings() const { return settings_; }

private:
    struct File {
        int64_t next = 1;
        std::vector<Purchase> open;
    };
    static File ReadFile();
    static void WriteFile(const File& file);

    void Schedule(std::function<void()> answer);
    // Asks the game to deliver the purchase and forgets it once the game answers that it is complete.
    void HandOver(const Purchase& purchase);

    Settings settings_;
    std::vector<StoreProduct> products_;
    std::map<std::string, StoreIds> storeIds_;
    PurchaseListener* listener_ = nullptr;
    DeferredHandler deferred_;
    std::multimap<std::pair<double, uint64_t>, std::function<void()>> due_;
    uint64_t scheduled_ = 0;
};

// The test double: records what the game registers, asks for and confirms; the test makes every answer.
class ScriptedPurchaseService final : public PurchaseService, public PurchaseController, public PurchaseExtensions {
public:
    struct Registration {
        std::string id;
        ProductType type = ProductType::Consumable;
        StoreIds storeIds;
    };

    void AddProduct(const std::string& id, ProductType type, const StoreIds& ids) override {
        registered.push_back({id, type, ids});
    }
    void Initialize(PurchaseListener& listener) override { this->listener = &listener; }
    const StoreProduct* FindProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override { requested.push_back(productId); }
    void ConfirmPendingPurchase(const Purchase& purchase) override { confirmed.push_back(purchase.transactionId); }
    void SetDeferredHandler(DeferredHandler handler) override { deferred = std::move(handler); }

    // A product the store offers.
    void Offer(const std::string& id, const std::string& price, bool available = true);
    void FinishInitialization() { listener->OnInitialized(*this, *this); }
    void FailInitialization(PurchaseFailure reason, const std::string& message) {
        listener->OnInitializeFailed(reason, message);
    }
    // A purchase paid; returns the game's answer.
    PurchaseAnswer Pay(const std::string& productId, const std::string& transactionId) {
        return listener->ProcessPurchase({productId, transactionId});
    }
    void Fail(const std::string& productId, PurchaseFailure reason);
    void Defer(const std::string& productId);

    std::vector<Registration> registered;
    std::vector<StoreProduct> products;
    std::vector<std::string> requested;
    std::vector<std::string> confirmed;
    PurchaseListener* listener = nullptr;
    DeferredHandler deferred;
};

}  // namespace Engine
