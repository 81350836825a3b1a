/*
 * Turns analytics reports into log lines, records for the analytics sink, or both, depending on
 * the provider. The two sending providers share one local helper that stamps each record with the
 * current time and the provider's service name. Level reports of the event provider take a step
 * first: a combined key is added to the caller's own dictionary, and the report then leaves
 * through the same path as a plain named event.
 */
#include "services/analytics/AnalyticsProviders.h"

#include "engine/platform/AnalyticsSink.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "framework/debug/Quodrik.h"
#include "framework/utils/DictionaryExtension.h"
#include "framework/utils/TimeUtils.h"

namespace Torvask {

namespace {

using Kelvane::DebugUtils::Quodrik;
using Kelvane::Utils::DictionaryExtension;

// Calling an empty std::function throws, so the test lets a caller initialize a provider without a
// callback. The providers here have nothing to wait for, so the callback has already run when
// Initialize returns.
void Complete(const std::function<void()>& onCompleted) {
    if (onCompleted)
        onCompleted();
}

// A null `param` is sent as an empty dictionary, so an event without parameters still reaches the
// sink.
void Send(const char* service, const std::string& name, const Engine::OrderedDictionary* param) {
    Engine::AnalyticsSink::Send(
        {Kelvane::Utils::TimeUtils::CurrentSeconds(), service, name, param ? *param : Engine::OrderedDictionary()});
}

}  // namespace

void ReflectAnalyticsProviders(Engine::Registry& registry) {
    registry.Class<AbstractAnalyticsProvider, Kelvane::Core::BaseSO>("Torvask::AbstractAnalyticsProvider");
    registry.Class<EditorAnalytics, AbstractAnalyticsProvider>("Torvask::EditorAnalytics");
    registry.Class<EventAnalyticsProvider, AbstractAnalyticsProvider>("Torvask::EventAnalyticsProvider");
    registry.Class<AttributionAnalyticsProvider, AbstractAnalyticsProvider>("Torvask::AttributionAnalyticsProvider")
        .Field("appToken", &AttributionAnalyticsProvider::appToken);
}

void EditorAnalytics::Initialize(std::function<void()> onCompleted) {
    Complete(onCompleted);
}

// The one editor line that carries an event name; the handlers below log their parameters alone.
void EditorAnalytics::LogEvent(const std::string& eventName, Engine::OrderedDictionary* param) {
    Quodrik::Log(eventName, DictionaryExtension::ToString(param));
}

void EditorAnalytics::OnLevelStart(Engine::OrderedDictionary* param) {
    Quodrik::Log(DictionaryExtension::ToString(param));
}

void EditorAnalytics::OnLevelCompleted(Engine::OrderedDictionary* param) {
    Quodrik::Log(DictionaryExtension::ToString(param));
}

void EditorAnalytics::OnLevelFailed(Engine::OrderedDictionary* param) {
    Quodrik::Log(DictionaryExtension::ToString(param));
}

void EditorAnalytics::OnLevelRestart(Engine::OrderedDictionary* param) {
    Quodrik::Log(DictionaryExtension::ToString(param));
}

void EditorAnalytics::OnAdPaid(Engine::OrderedDictionary* param) {
    Quodrik::Log(DictionaryExtension::ToString(param));
}

void EditorAnalytics::OnPurchaseProduct(Engine::OrderedDictionary* param) {
    Quodrik::Log(DictionaryExtension::ToString(param));
}

void EventAnalyticsProvider::Initialize(std::function<void()> onCompleted) {
    Complete(onCompleted);
}

// Each event this provider sends passes through here, level reports and purchases included, so a
// change to this method affects them as well.
void EventAnalyticsProvider::LogEvent(const std::string& eventName, Engine::OrderedDictionary* param) {
    Quodrik::Log("LogEvent", eventName, DictionaryExtension::ToString(param));
    Send(kService, eventName, param);
}

void EventAnalyticsProvider::OnLevelStart(Engine::OrderedDictionary* param) {
    LogLevelEvent("LEVEL_START", param);
}

void EventAnalyticsProvider::OnLevelCompleted(Engine::OrderedDictionary* param) {
    LogLevelEvent("LEVEL_COMPLETED", param);
}

void EventAnalyticsProvider::OnLevelFailed(Engine::OrderedDictionary* param) {
    LogLevelEvent("LEVEL_FAILED", param);
}

void EventAnalyticsProvider::OnLevelRestart(Engine::OrderedDictionary* param) {
    LogLevelEvent("LEVEL_RESTART", param);
}

void EventAnalyticsProvider::OnAdPaid(Engine::OrderedDictionary* param) {
    Quodrik::Log("OnAdPaid", DictionaryExtension::ToString(param));
}

// Goes straight to LogEvent because LogLevelEvent would log an error for parameters that lack
// "index" and "name".
void EventAnalyticsProvider::OnPurchaseProduct(Engine::OrderedDictionary* param) {
    LogEvent("IN_APP_PURCHASING", param);
}

// Joins "index" and "name" into one text: index 1 and name 0 add "Level_index-1_name-0". The key
// goes into the dictionary passed in, so it is still there for whoever uses that dictionary next.
// A null `param` skips the step without an error, and a missing key costs only the combined text,
// since the event is sent either way.
void EventAnalyticsProvider::LogLevelEvent(const std::string& eventName, Engine::OrderedDictionary* param) {
    if (param) {
        const Engine::Variant* index = param->Find("index");
        const Engine::Variant* name = param->Find("name");
        if (index && name) {
            // Refused, and the report goes on, when an earlier provider of the list already added it.
            param->Add("LEVEL_INDEX_NAME",
                       Engine::Strings::Format("Level_index-{0}_name-{1}", index->ToString(), name->ToString()));
        } else {
            Quodrik::LogError(eventName, "without \"index\" and \"name\"; no LEVEL_INDEX_NAME");
        }
    }
    LogEvent(eventName, param);
}

void AttributionAnalyticsProvider::Initialize(std::function<void()> onCompleted) {
    Complete(onCompleted);
}

// Sent under the fixed `kAdRevenueEvent` name with the parameters as received.
void AttributionAnalyticsProvider::OnAdPaid(Engine::OrderedDictionary* param) {
    Quodrik::Log("OnAdPaid", DictionaryExtension::ToString(param));
    Send(kService, kAdRevenueEvent, param);
}

}  // namespace Torvask
