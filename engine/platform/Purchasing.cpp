/*
 * Holds the installed purchase service, making a DesktopPurchaseService when there is none, and
 * supplies the texts for failures and for the store. The store follows from the platform kept by
 * DeviceIdentifier, so SetPlatform changes it too.
 */
#include "engine/platform/Purchasing.h"

#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/DeviceIdentifier.h"

namespace Engine {

namespace {
std::unique_ptr<PurchaseService>& Installed() {
    static std::unique_ptr<PurchaseService> service;
    return service;
}
}  // namespace

const char* PurchaseFailureName(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::ServiceUnavailable:
            return "ServiceUnavailable";
        case PurchaseFailure::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::AnotherPurchaseOpen:
            return "AnotherPurchaseOpen";
        case PurchaseFailure::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::Unknown:
            // Leaves the switch so that Unknown and a value outside the enum share the return
            // below.
            break;
    }
    return "Unknown";
}

PurchaseService& Purchasing::Service() {
    std::unique_ptr<PurchaseService>& service = Installed();
    if (!service)
        service = std::make_unique<DesktopPurchaseService>();
    return *service;
}

void Purchasing::SetService(std::unique_ptr<PurchaseService> service) {
    // The previous service is destroyed here, so a reference obtained from Service() before this
    // call must not be used afterwards.
    Installed() = std::move(service);
}

const char* Purchasing::StoreName() {
    return DeviceIdentifier::platform() == DeviceIdentifier::Platform::Android ? kGooglePlay : kAppleAppStore;
}

}  // namespace Engine
