#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

enum class ProductType { Consumable, NonConsumable, Subscription };

// Why the service could not start, or why a purchase did not go through.
enum class PurchaseFailure { ServiceUnavailable, ProductUnavailable, AnotherPurchaseOpen, PaymentDeclined, Unknown };
const char* PurchaseFailureName(PurchaseFailure failure);

// A product as the service knows it.
struct StoreProduct {
    // The id the game registered it under.
    std::string id{};
    // Its id in the store the service speaks to.
    std::string storeSpecificId{};
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    // The price in the player's currency ("$0.99"); empty while unknown.
    std::string localizedPriceString{};
};

// One paid purchase.
struct Purchase {
    std::string productId;
    std::string transactionId;
};

// The game's answer to a paid purchase: Complete once its goods are delivered and saved; Pending keeps it open until
// ConfirmPendingPurchase, and the service hands every open purchase again at its next initialisation.
enum class PurchaseAnswer { Complete, Pending };

// Purchases once the service is ready.
class PurchaseController {
public:
    virtual ~PurchaseController() = default;
    // The registered product with this id; null when there is none.
    virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const Purchase& purchase) = 0;
};

// What only some stores offer: the notice of a purchase deferred until someone approves it.
class PurchaseExtensions {
public:
    using DeferredHandler = std::function<void(const StoreProduct& product)>;
    virtual ~PurchaseExtensions() = default;
    virtual void SetDeferredHandler(DeferredHandler handler) = 0;
};

// The game's side of the service. Every callback arrives on the main thread.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized(PurchaseController& controller, PurchaseExtensions& extensions) = 0;
    virtual void OnInitializeFailed(PurchaseFailure reason, const std::string& message) = 0;
    virtual PurchaseAnswer ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) = 0;
};

// The in-app purchase service: products are registered by id and type with their id in each store, then the service
// is initialised with the listener that hears the rest. Called from the main thread.
class PurchaseService {
public:
    // Store name ("GooglePlay", "AppleAppStore") to the product's id in that store.
    using StoreIds = std::map<std::string, std::string>;
    virtual ~PurchaseService() = default;
    // Registers the product, or replaces the one registered under the same id.
    virtual void AddProduct(const std::string& id, ProductType type, const StoreIds& storeIds) = 0;
    virtual void Initialize(PurchaseListener& listener) = 0;
};

// The service the game uses: the desktop one unless another is installed (tests).
class Purchasing {
public:
    static constexpr const char* kGooglePlay = "GooglePlay";
    static constexpr const char* kAppleAppStore = "AppleAppStore";

    static PurchaseService& Service();
    // Null goes back to the desktop service.
    static void SetService(std::unique_ptr<PurchaseService> service);
    // The store of the platform the game runs on: Google Play on Android, the App Store everywhere else.
    static const char* StoreName();
};

}  // namespace Engine
