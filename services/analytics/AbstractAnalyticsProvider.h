#pragma once

#include <functional>
#include <string>

#include "engine/core/OrderedDictionary.h"
#include "framework/core/BaseSO.h"

namespace Torvask {

// One analytics service as the game reports to it. A parameter dictionary may be absent; every provider of a
// report receives the same dictionary, so a key one adds is seen by the providers after it.
class AbstractAnalyticsProvider : public Kelvane::Core::BaseSO {
public:
    using BaseSO::Initialize;
    // Prepares the service and calls `onCompleted` once when it is ready.
    virtual void Initialize(std::function<void()> onCompleted) = 0;
    virtual void LogEvent(const std::string& eventName, Engine::OrderedDictionary* param) = 0;
    virtual void OnLevelStart(Engine::OrderedDictionary* param) = 0;
    virtual void OnLevelCompleted(Engine::OrderedDictionary* param) = 0;
    virtual void OnLevelFailed(Engine::OrderedDictionary* param) = 0;
    virtual void OnLevelRestart(Engine::OrderedDictionary* param) = 0;
    virtual void OnAdPaid(Engine::OrderedDictionary* param) = 0;
    virtual void OnPurchaseProduct(Engine::OrderedDictionary* param) = 0;
};

}  // namespace Torvask
