#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"
#include "framework/core/NotificationScheduler.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// One reminder text of the pool, with the icons it shows and the seconds between two of its kind.
struct NotificationStatement {
    std::string text;
    std::string title;
    std::string smallIcon;
    std::string largeIcon;
    int64_t interval = 0;
};

// The reminder notifications: asks for the permission to post them, and schedules a fresh batch of texts drawn at
// random from the statements, the k-th firing k intervals of its statement after the scheduling.
class NotificationManager : public Kelvane::Core::NotificationScheduler {
public:
    static constexpr const char* kPostPermission = "android.permission.POST_NOTIFICATIONS";

    std::string channelId;
    std::string channelName;
    Engine::NotificationImportance importance = Engine::NotificationImportance::Default;
    std::string channelDescription;
    int32_t preScheduleTime = 0;
    std::vector<NotificationStatement> statements;

    static void Reflect(Engine::Registry& registry);

    // Requests the permission when it is missing; the answer is not waited for, a failed request is logged.
    void Init() override;
    // Cancels everything, registers the channel and schedules `preScheduleTime` notifications.
    void Schedule() override;
};

}  // namespace Torvask
