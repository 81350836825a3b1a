#pragma once

#include <string>
#include <vector>

#include "engine/core/OrderedDictionary.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

class AbstractAnalyticsProvider;

// The one way the game reports analytics: every report goes to every provider in list order, all of them sharing
// one copy of its dictionary. It lives across scene loads from its initialisation on.
class Analytics : public Kelvane::Core::BaseMono {
public:
    Kelvane::Events::Event* analyticsInitializedEvent = nullptr;
    std::vector<AbstractAnalyticsProvider*> providers;
    int initializedCount = 0;

    static void Reflect(Engine::Registry& registry);

    // Initialises every provider; the initialised event follows the last one's completion (at once without any).
    void Initialize() override;
    void OnProviderInitialized();

    void LogEvent(const std::string& eventName, const Engine::OrderedDictionary& param);
    void OnLevelStart(const Engine::OrderedDictionary& param);
    void OnLevelCompleted(const Engine::OrderedDictionary& param);
    void OnLevelFailed(const Engine::OrderedDictionary& param);
    void OnLevelRestart(const Engine::OrderedDictionary& param);
    void OnAdPaid(const Engine::OrderedDictionary& param);
    void OnPurchaseProduct(const Engine::OrderedDictionary& param);

private:
    // Hands one copy of the dictionary to every provider in turn.
    template <class Report>
    void FanOut(const Engine::OrderedDictionary& param, Report report);
};

}  // namespace Torvask
