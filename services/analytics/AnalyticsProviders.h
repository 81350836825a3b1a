#pragma once

#include <string>

#include "services/analytics/AbstractAnalyticsProvider.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// The development provider: writes every report to the log.
class EditorAnalytics : public AbstractAnalyticsProvider {
public:
    void Initialize(std::function<void()> onCompleted) override;
    void LogEvent(const std::string& eventName, Engine::OrderedDictionary* param) override;
    void OnLevelStart(Engine::OrderedDictionary* param) override;
    void OnLevelCompleted(Engine::OrderedDictionary* param) override;
    void OnLevelFailed(Engine::OrderedDictionary* param) override;
    void OnLevelRestart(Engine::OrderedDictionary* param) override;
    void OnAdPaid(Engine::OrderedDictionary* param) override;
    void OnPurchaseProduct(Engine::OrderedDictionary* param) override;
};

// The event-analytics service: named events with their parameters, sent to the analytics sink. Level reports gain a
// "LEVEL_INDEX_NAME" key; advertising revenue is only logged.
class EventAnalyticsProvider : public AbstractAnalyticsProvider {
public:
    static constexpr const char* kService = "event";

    void Initialize(std::function<void()> onCompleted) override;
    void LogEvent(const std::string& eventName, Engine::OrderedDictionary* param) override;
    void OnLevelStart(Engine::OrderedDictionary* param) override;
    void OnLevelCompleted(Engine::OrderedDictionary* param) override;
    void OnLevelFailed(Engine::OrderedDictionary* param) override;
    void OnLevelRestart(Engine::OrderedDictionary* param) override;
    void OnAdPaid(Engine::OrderedDictionary* param) override;
    void OnPurchaseProduct(Engine::OrderedDictionary* param) override;

private:
    void LogLevelEvent(const std::string& eventName, Engine::OrderedDictionary* param);
};

// The install-attribution service: hears only advertising revenue, which it sends to the analytics sink.
class AttributionAnalyticsProvider : public AbstractAnalyticsProvider {
public:
    static constexpr const char* kService = "attribution";
    static constexpr const char* kAdRevenueEvent = "ad_revenue";

    // The service's application token: an authored setting, never logged.
    std::string appToken;

    void Initialize(std::function<void()> onCompleted) override;
    void LogEvent(const std::string&, Engine::OrderedDictionary*) override {}
    void OnLevelStart(Engine::OrderedDictionary*) override {}
    void OnLevelCompleted(Engine::OrderedDictionary*) override {}
    void OnLevelFailed(Engine::OrderedDictionary*) override {}
    void OnLevelRestart(Engine::OrderedDictionary*) override {}
    void OnAdPaid(Engine::OrderedDictionary* param) override;
    void OnPurchaseProduct(Engine::OrderedDictionary*) override {}
};

void ReflectAnalyticsProviders(Engine::Registry& registry);

}  // namespace Torvask
