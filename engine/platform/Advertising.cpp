/*
 * Keeps the one advertising service in a function-local static and creates the simulation when a
 * request finds none. SetService destroys the previous service, so references from earlier Service
 * calls end there.
 */
#include "engine/platform/Advertising.h"

#include "engine/platform/SimulatedAdvertising.h"

namespace Engine {

namespace {
std::unique_ptr<AdvertisingService>& Installed() {
    static std::unique_ptr<AdvertisingService> service;
    return service;
}
}  // namespace

AdvertisingService& Advertising::Service() {
    std::unique_ptr<AdvertisingService>& service = Installed();
    if (!service)
        service = std::make_unique<SimulatedAdvertising>();
    return *service;
}

void Advertising::SetService(std::unique_ptr<AdvertisingService> service) {
    Installed() = std::move(service);
}

}  // namespace Engine
