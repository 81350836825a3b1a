/*
 * Asks for the notification permission and replaces the pending reminders with a new random batch.
 * Init and Schedule are independent: scheduling does not check the permission or wait for its
 * answer. Both are registered as methods by name for use through reflection.
 */
#include "services/notifications/NotificationManager.h"

#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/utils/TimeUtils.h"

namespace Torvask {

void NotificationManager::Reflect(Engine::Registry& registry) {
    registry.Record<NotificationStatement>("Torvask::NotificationStatement")
        .Field("text", &NotificationStatement::text)
        .Field("title", &NotificationStatement::title)
        .Field("smallIcon", &NotificationStatement::smallIcon)
        .Field("largeIcon", &NotificationStatement::largeIcon)
        .Field("interval", &NotificationStatement::interval);
    registry.Class<NotificationManager, Kelvane::Core::NotificationScheduler>("Torvask::NotificationManager")
        .Field("channelId", &NotificationManager::channelId)
        .Field("channelName", &NotificationManager::channelName)
        .Field("importance", &NotificationManager::importance)
        .Field("channelDescription", &NotificationManager::channelDescription)
        .Field("preScheduleTime", &NotificationManager::preScheduleTime)
        .Field("statements", &NotificationManager::statements)
        .Method("Init", &NotificationManager::Init)
        .Method("Schedule", &NotificationManager::Schedule);
}

void NotificationManager::Init() {
    Engine::LocalNotificationService& service = Engine::LocalNotifications::Service();
    if (service.HasPermission(kPostPermission))
        return;
    // A refusal without an error text passes silently. The callback captures nothing, so it does
    // not depend on this object still existing when the answer comes.
    service.RequestPermission(kPostPermission, [](bool /*granted*/, const std::string& error) {
        if (!error.empty())
            Kelvane::DebugUtils::Quodrik::LogError("Notification permission", error);
    });
}

void NotificationManager::Schedule() {
    Engine::LocalNotificationService& service = Engine::LocalNotifications::Service();
    // Cancelled first, so that repeated calls replace the earlier batch instead of adding to it.
    service.CancelAll();
    service.RegisterChannel({channelId, channelName, channelDescription, importance});
    const double now = Kelvane::Utils::TimeUtils::CurrentSeconds();
    for (int32_t k = 1; k <= preScheduleTime; ++k) {
        // With an empty pool the loop ends at once; the old reminders are already cancelled by
        // then.
        if (statements.empty())
            break;
        // Drawn anew for each k, so a text can repeat within a batch. The index stays in bounds
        // only because Range leaves out its upper limit.
        const NotificationStatement& statement =
            statements[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(statements.size())))];
        // An interval of 3600 at k = 3 fires 10800 seconds after `now`. Since each draw brings its
        // own interval, a later k can fire before an earlier one.
        service.Schedule({channelId, statement.title, statement.text, statement.smallIcon, statement.largeIcon,
                          now + static_cast<double>(statement.interval) * k});
    }
}

}  // namespace Torvask
