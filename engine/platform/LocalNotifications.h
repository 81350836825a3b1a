#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// How insistently the system presents a channel's notifications.
enum class NotificationImportance { None, Min, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct ScheduledNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // Seconds of the local wall clock since 1970-01-01 00:00 local time.
    double fireTime = 0;
};

// The device's local notifications: the posting permission, channels and the schedule of the application.
class LocalNotificationService {
public:
    // Granted, or the reason the request failed (empty when the user answered).
    using PermissionAnswer = std::function<void(bool granted, const std::string& error)>;

    virtual ~LocalNotificationService() = default;
    virtual bool HasPermission(const std::string& permission) = 0;
    // Asks the user; the answer comes later, on the main thread.
    virtual void RequestPermission(const std::string& permission, PermissionAnswer answer) = 0;
    // Cancels every displayed and every scheduled notification of the application.
    virtual void CancelAll() = 0;
    // Adds the channel, or replaces the one with its id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
};

// The service the game uses: the desktop one unless another is installed (tests).
class LocalNotifications {
public:
    static LocalNotificationService& Service();
    // Null goes back to the desktop service.
    static void SetService(std::unique_ptr<LocalNotificationService> service);
};

// The desktop stand-in: the permission, the channels and the schedule (fire times in local time) are kept in
// notifications.json in the data folder, which every change replaces as a whole. A permission request is granted.
class DesktopNotificationService : public LocalNotificationService {
public:
    struct State {
        std::vector<std::string> permissions;
        std::vector<NotificationChannel> channels;
        std::vector<ScheduledNotification> schedule;
    };

    static std::string FilePath();
    // What the file holds; empty when it is missing or unreadable.
    static State ReadState();

    bool HasPermission(const std::string& permission) override;
    void RequestPermission(const std::string& permission, PermissionAnswer answer) override;
    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const ScheduledNotification& notification) override;

private:
    // The file's state, changed by `change` and written back whole.
    void Update(const std::function<void(State&)>& change);
};

}  // namespace Engine
