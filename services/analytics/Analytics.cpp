/*
 * Starts the analytics providers and passes each report on to them. Initialize starts them all and
 * OnProviderInitialized counts their completions until the initialised event can go out; every
 * report method goes through FanOut, differing only in the provider method it calls.
 */
#include "services/analytics/Analytics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "services/analytics/AbstractAnalyticsProvider.h"

namespace Torvask {

void Analytics::Reflect(Engine::Registry& registry) {
    registry.Class<Analytics, Kelvane::Core::BaseMono>("Torvask::Analytics")
        .Field("analyticsInitializedEvent", &Analytics::analyticsInitializedEvent)
        .Field("providers", &Analytics::providers)
        .Method("OnLevelStart", &Analytics::OnLevelStart)
        .Method("OnLevelCompleted", &Analytics::OnLevelCompleted)
        .Method("OnLevelFailed", &Analytics::OnLevelFailed)
        .Method("OnLevelRestart", &Analytics::OnLevelRestart)
        .Method("OnAdPaid", &Analytics::OnAdPaid)
        .Method("OnPurchaseProduct", &Analytics::OnPurchaseProduct);
}

void Analytics::Initialize() {
    Engine::DontDestroyOnLoad(&gameObject());
    // No provider would ever call back from an empty list, so the event is raised here.
    if (providers.empty()) {
        if (analyticsInitializedEvent)
            analyticsInitializedEvent->Raise();
        return;
    }
    // Reset before the loop because a provider may complete inside its own Initialize; resetting
    // later would lose that count.
    initializedCount = 0;
    for (AbstractAnalyticsProvider* provider : providers) {
        if (provider)
            provider->Initialize([this] { OnProviderInitialized(); });
    }
}

void Analytics::OnProviderInitialized() {
    ++initializedCount;
    // Empty entries are never started, so they are left out of the target. With three entries, one
    // of them null, the first completion gives 1 against 2 and returns, and the second raises the
    // event.
    const auto listed = std::count_if(providers.begin(), providers.end(), [](auto* provider) { return provider; });
    if (initializedCount != static_cast<int>(listed))
        return;
    Kelvane::DebugUtils::Quodrik::Log("Analytics initialized!");
    if (analyticsInitializedEvent)
        analyticsInitializedEvent->Raise();
}

template <class Report>
void Analytics::FanOut(const Engine::OrderedDictionary& param, Report report) {
    // The copy lets providers add keys without changing the caller's dictionary.
    Engine::OrderedDictionary shared = param;
    for (AbstractAnalyticsProvider* provider : providers) {
        if (provider)
            report(*provider, &shared);
    }
}

void Analytics::LogEvent(const std::string& eventName, const Engine::OrderedDictionary& param) {
    // Capturing the name by reference works because FanOut makes all its calls before returning.
    FanOut(param, [&](AbstractAnalyticsProvider& provider, Engine::OrderedDictionary* shared) {
        provider.LogEvent(eventName, shared);
    });
}

void Analytics::OnLevelStart(const Engine::OrderedDictionary& param) {
    FanOut(param, [](AbstractAnalyticsProvider& provider, auto* shared) { provider.OnLevelStart(shared); });
}

void Analytics::OnLevelCompleted(const Engine::OrderedDictionary& param) {
    FanOut(param, [](AbstractAnalyticsProvider& provider, auto* shared) { provider.OnLevelCompleted(shared); });
}

void Analytics::OnLevelFailed(const Engine::OrderedDictionary& param) {
    FanOut(param, [](AbstractAnalyticsProvider& provider, auto* shared) { provider.OnLevelFailed(shared); });
}

void Analytics::OnLevelRestart(const Engine::OrderedDictionary& param) {
    FanOut(param, [](AbstractAnalyticsProvider& provider, auto* shared) { provider.OnLevelRestart(shared); });
}

void Analytics::OnAdPaid(const Engine::OrderedDictionary& param) {
    FanOut(param, [](AbstractAnalyticsProvider& provider, auto* shared) { provider.OnAdPaid(shared); });
}

void Analytics::OnPurchaseProduct(const Engine::OrderedDictionary& param) {
    FanOut(param, [](AbstractAnalyticsProvider& provider, auto* shared) { provider.OnPurchaseProduct(shared); });
}

}  // namespace Torvask
