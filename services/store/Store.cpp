/*
 * Takes a purchase from request to delivery. PurchaseProduct checks the request and hands it to
 * the service, which answers through ProcessPurchase or OnPurchaseFailed; both release
 * purchaseInProgress_ and raise the end event. HandlePurchase either delivers through
 * ProductData::OnPurchased or, before full load, queues the purchase for OnGameFullyLoaded.
 * Initialize must run first, and the service must then answer with OnInitialized before a purchase
 * can start.
 */
#include "services/store/Store.h"

#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "services/store/ProductData.h"

namespace Torvask {

using Kelvane::DebugUtils::Quodrik;

void Store::Initialize() {
    BaseSO::Initialize();
    // The state of an earlier run is cleared before the service starts, because the service's
    // answer sets the two handles again.
    purchaseInProgress_ = false;
    gameFullyLoaded_ = false;
    pendingPurchases_.clear();
    controller_ = nullptr;
    extensions_ = nullptr;
    Engine::PurchaseService& service = Engine::Purchasing::Service();
    for (ProductData* product : products) {
        if (!product)
            continue;
        product->SetStore(this);
        product->Initialize();
        service.AddProduct(product->id, product->productType,
                           {{Engine::Purchasing::kAppleAppStore, product->appStoreId},
                            {Engine::Purchasing::kGooglePlay, product->googlePlayId}});
    }
    // Started after the loop, so the service knows the whole product list when it begins.
    service.Initialize(*this);
}

void Store::PurchaseProduct(ProductData* productData) {
    if (!Initialized()) {
        Quodrik::LogError("Store is not initialized");
        return;
    }
    if (purchaseInProgress_) {
        Quodrik::LogError("Other purchasing is in progress");
        return;
    }
    // A null product passes this test and is refused by the next one, which also refuses a product
    // that is not in the list.
    if (productData && !productData->CanPurchase()) {
        Quodrik::LogError("Cannot purchased this product");
        return;
    }
    if (!productData || !GetProduct(productData->id)) {
        Quodrik::LogError("Purchasing failed. Product is not exist in store");
        return;
    }
    const Engine::StoreProduct* serviceProduct = controller_->FindProduct(productData->id);
    if (!serviceProduct || !serviceProduct->availableToPurchase) {
        Quodrik::LogError(
            "Purchasing failed. Not purchasing product, either is not found or is not available for "
            "purchase");
        return;
    }
    Quodrik::Log("Purchasing " + serviceProduct->id);
    // Set before the event and the service call: an answer that came at once would clear the flag,
    // and setting it afterwards would block later purchases.
    purchaseInProgress_ = true;
    if (purchaseBeginEvent)
        purchaseBeginEvent->Raise(productData);
    controller_->InitiatePurchase(serviceProduct->id);
}

void Store::OnGameFullyLoaded() {
    if (gameFullyLoaded_)
        return;
    // Set before the queue is emptied; otherwise HandlePurchase would put the same purchases back
    // into it.
    gameFullyLoaded_ = true;
    if (!Initialized()) {
        Quodrik::LogError("Store is not initialized");
        return;
    }
    const std::vector<Pending> queued = std::exchange(pendingPurchases_, {});
    for (const Pending& pending : queued) {
        // Two queued purchases of a product with a cooldown of 60 seconds: the first sets the last
        // delivery time to now, so the second is refused and stays unconfirmed.
        if (HandlePurchase(pending.product, pending.purchase))
            controller_->ConfirmPendingPurchase(pending.purchase);
    }
}

// The product must not be null; ProcessPurchase filters out unknown ids before calling.
bool Store::HandlePurchase(ProductData* product, const Engine::Purchase& purchase) {
    if (!gameFullyLoaded_) {
        pendingPurchases_.push_back({product, purchase});
        return false;
    }
    if (!product->CanPurchase()) {
        Quodrik::LogError("Cannot purchased this product ");
        return false;
    }
    product->OnPurchased();
    if (purchaseSuccessEvent)
        purchaseSuccessEvent->Raise(product);
    return true;
}

// The first match wins when two products share an id; null entries are skipped.
ProductData* Store::GetProduct(const std::string& id) const {
    for (ProductData* product : products) {
        if (product && product->id == id)
            return product;
    }
    return nullptr;
}

std::vector<std::string> Store::GetIds() const {
    std::vector<std::string> ids;
    for (const ProductData* product : products) {
        if (product)
            ids.push_back(product->id);
    }
    return ids;
}

void Store::OnInitialized(Engine::PurchaseController& controller, Engine::PurchaseExtensions& extensions) {
    Quodrik::Log("Store is initialized");
    // Both handles are stored before the products are told, so a listener of their change event
    // already finds the store initialised.
    controller_ = &controller;
    extensions_ = &extensions;
    extensions.SetDeferredHandler([this](const Engine::StoreProduct& product) { OnDeferred(product); });
    for (ProductData* product : products) {
        if (product)
            product->OnInitialized(controller.FindProduct(product->id));
    }
}

void Store::OnInitializeFailed(Engine::PurchaseFailure reason, const std::string& message) {
    Quodrik::LogError("Store initialize failed", Engine::PurchaseFailureName(reason), message);
}

Engine::PurchaseAnswer Store::ProcessPurchase(const Engine::Purchase& purchase) {
    ProductData* product = GetProduct(purchase.productId);
    auto answer = Engine::PurchaseAnswer::Complete;
    if (!product) {
        Quodrik::LogError("Process purchase failed. Product " + purchase.productId + " is not exist in game");
    } else if (!HandlePurchase(product, purchase)) {
        // Pending keeps the purchase open at the service, either until OnGameFullyLoaded confirms
        // it or, after a refusal, for a later hand-over.
        answer = Engine::PurchaseAnswer::Pending;
    }
    // Released for a queued or refused purchase too, so the player can start another one
    // meanwhile.
    purchaseInProgress_ = false;
    if (purchaseEndEvent)
        purchaseEndEvent->Raise(product);
    return answer;
}

void Store::OnPurchaseFailed(const Engine::StoreProduct& product, Engine::PurchaseFailure reason) {
    Quodrik::LogErrorFormat("On purchase failed. Product: {0}, {1}", product.storeSpecificId,
                            Engine::PurchaseFailureName(reason));
    purchaseInProgress_ = false;
    if (purchaseEndEvent)
        purchaseEndEvent->Raise(nullptr);
}

void Store::OnDeferred(const Engine::StoreProduct& product) {
    Quodrik::Log("Purchase deferred: " + product.id);
}

void Store::Reflect(Engine::Registry& registry) {
    registry.Class<Store, Kelvane::Core::BaseSO>("Torvask::Store")
        .Field("products", &Store::products)
        .Field("purchaseBeginEvent", &Store::purchaseBeginEvent)
        .Field("purchaseEndEvent", &Store::purchaseEndEvent)
        .Field("purchaseSuccessEvent", &Store::purchaseSuccessEvent);
}

}  // namespace Torvask
