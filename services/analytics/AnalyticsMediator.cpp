/*
 * Registers the mediator with the reflection registry: the game time and level variables, four
 * level analytics events and four level handlers.
 */
#include "services/analytics/AnalyticsMediator.h"

#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"

namespace Torvask {

void AnalyticsMediator::Reflect(Engine::Registry& registry) {
    // The strings are the names the members are registered under, separate from the C++
    // identifiers: renaming a member in code leaves its registered name as it was until the string
    // is changed too.
    registry.Class<AnalyticsMediator, Kelvane::Core::BaseMono>("Torvask::AnalyticsMediator")
        .Field("gameTime", &AnalyticsMediator::gameTime)
        .Field("level", &AnalyticsMediator::level)
        .Field("analyticsLevelStartEvent", &AnalyticsMediator::analyticsLevelStartEvent)
        .Field("analyticsLevelRestartEvent", &AnalyticsMediator::analyticsLevelRestartEvent)
        .Field("analyticsLevelCompletedEvent", &AnalyticsMediator::analyticsLevelCompletedEvent)
        .Field("analyticsLevelFailedEvent", &AnalyticsMediator::analyticsLevelFailedEvent)
        .Method("OnLevelStart", &AnalyticsMediator::OnLevelStart)
        .Method("OnLevelWin", &AnalyticsMediator::OnLevelWin)
        .Method("OnLevelLose", &AnalyticsMediator::OnLevelLose)
        .Method("OnLevelRestart", &AnalyticsMediator::OnLevelRestart);
}

}  // namespace Torvask
