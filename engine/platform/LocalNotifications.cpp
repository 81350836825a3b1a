/*
 * Keeps notification permissions, channels and the schedule in a JSON file and shows nothing on
 * screen itself. There is no copy in memory: queries read the file afresh through ReadState, and
 * changes go through Update, which reads the state, applies a function to it and writes the whole
 * file again. ToJson and ReadState are the two halves of the format, so a field added to one needs
 * its counterpart in the other.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the enum's value when writing and cast back from the index when reading, so the order
// must match NotificationImportance.
constexpr const char* kImportanceNames[] = {"None", "Min", "Low", "Default", "High"};

std::unique_ptr<LocalNotificationService>& Installed() {
    static std::unique_ptr<LocalNotificationService> service;
    return service;
}

// "2024-05-01T10:00:00": the local wall-clock seconds written as a calendar time.
std::string LocalTimeText(double seconds) {
    // Rounding down also holds before 1970: -0.5 becomes -1 and reads 1969-12-31T23:59:59, where a
    // plain cast would give 0.
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm calendar{};
    // The seconds already count local time, so they are split as if they were UTC; localtime_r
    // would add the zone's offset a second time. 36000 gives 1970-01-01T10:00:00 in any zone.
    gmtime_r(&whole, &calendar);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &calendar);
    return text;
}

NotificationImportance ImportanceNamed(const std::string& name) {
    for (size_t i = 0; i < std::size(kImportanceNames); ++i) {
        if (name == kImportanceNames[i])
            return static_cast<NotificationImportance>(i);
    }
    // A missing or unknown name ends here too, since Text hands over an empty string for a missing
    // key.
    return NotificationImportance::Default;
}

Json ToJson(const DesktopNotificationService::State& state) {
    Json channels = Json::array();
    for (const auto& channel : state.channels) {
        channels.push_back({{"id", channel.id},
                            {"name", channel.name},
                            {"description", channel.description},
                            {"importance", kImportanceNames[static_cast<int>(channel.importance)]}});
    }
    Json schedule = Json::array();
    for (const auto& notification : state.schedule) {
        // fireAt is there for people reading the file. ReadState takes the time from fireTime
        // alone, so editing fireAt changes nothing and the next write replaces it.
        schedule.push_back({{"channel", notification.channelId},
                            {"title", notification.title},
                            {"text", notification.text},
                            {"smallIcon", notification.smallIcon},
                            {"largeIcon", notification.largeIcon},
                            {"fireTime", notification.fireTime},
                            {"fireAt", LocalTimeText(notification.fireTime)}});
    }
    return {{"permissions", state.permissions}, {"channels", channels}, {"schedule", schedule}};
}

// A missing key and a value of another type both give an empty string, so one odd field does not
// cost the rest of the entry.
std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

LocalNotificationService& LocalNotifications::Service() {
    std::unique_ptr<LocalNotificationService>& service = Installed();
    if (!service)
        service = std::make_unique<DesktopNotificationService>();
    return *service;
}

void LocalNotifications::SetService(std::unique_ptr<LocalNotificationService> service) {
    Installed() = std::move(service);
}

std::string DesktopNotificationService::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "notifications.json").string();
}

DesktopNotificationService::State DesktopNotificationService::ReadState() {
    State state;
    std::ifstream file(FilePath());
    if (!file)
        return state;
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // counts as an empty state.
    const Json document = Json::parse(file, nullptr, false);
    if (!document.is_object())
        return state;
    // The three lists are read independently: one that is missing or not an array stays empty
    // while the others still load.
    if (const auto found = document.find("permissions"); found != document.end() && found->is_array()) {
        for (const Json& permission : *found) {
            if (permission.is_string())
                state.permissions.push_back(permission.get<std::string>());
        }
    }
    if (const auto found = document.find("channels"); found != document.end() && found->is_array()) {
        for (const Json& channel : *found) {
            if (channel.is_object())
                state.channels.push_back({Text(channel, "id"), Text(channel, "name"), Text(channel, "description"),
                                          ImportanceNamed(Text(channel, "importance"))});
        }
    }
    if (const auto found = document.find("schedule"); found != document.end() && found->is_array()) {
        for (const Json& entry : *found) {
            if (!entry.is_object())
                continue;
            // An entry without a numeric fireTime is kept, with time 0.
            const auto fireTime = entry.find("fireTime");
            state.schedule.push_back({Text(entry, "channel"), Text(entry, "title"), Text(entry, "text"),
                                      Text(entry, "smallIcon"), Text(entry, "largeIcon"),
                                      fireTime != entry.end() && fireTime->is_number() ? fireTime->get<double>() : 0});
        }
    }
    return state;
}

bool DesktopNotificationService::HasPermission(const std::string& permission) {
    const State state = ReadState();
    return std::find(state.permissions.begin(), state.permissions.end(), permission) != state.permissions.end();
}

void DesktopNotificationService::RequestPermission(const std::string& permission, PermissionAnswer answer) {
    Update([&](State& state) {
        // Asking again for a permission already held adds no second entry.
        if (std::find(state.permissions.begin(), state.permissions.end(), permission) == state.permissions.end())
            state.permissions.push_back(permission);
    });
    // The answer is called before this method returns, after Update has run; an empty function is
    // skipped.
    if (answer)
        answer(true, "");
}

void DesktopNotificationService::CancelAll() {
    // Permissions and channels stay as they are.
    Update([](State& state) { state.schedule.clear(); });
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    Update([&](State& state) {
        auto same = std::find_if(state.channels.begin(), state.channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
        // A replaced channel keeps its place in the list; a new id goes to the end.
        if (same != state.channels.end()) {
            *same = channel;
        } else {
            state.channels.push_back(channel);
        }
    });
}

void DesktopNotificationService::Schedule(const ScheduledNotification& notification) {
    // Entries are not compared with those already there: scheduling the same notification twice
    // stores it twice.
    Update([&](State& state) { state.schedule.push_back(notification); });
}

void DesktopNotificationService::Update(const std::function<void(State&)>& change) {
    State state = ReadState();
    change(state);
    const std::filesystem::path path = FilePath();
    // The new text goes to a neighbouring file first, and the rename then puts it in place, so a
    // write that fails halfway leaves the previous notifications.json as it was.
    const std::filesystem::path written = path.string() + ".new";
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    {
        // The inner block closes the stream before the rename. A directory that could not be made
        // also shows up here, as a failed write.
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        file << ToJson(state).dump(2) << '\n';
        if (!file.flush()) {
            Log::Error("Notifications: cannot write '" + written.string() + "'");
            return;
        }
    }
    std::filesystem::rename(written, path, error);
    if (error)
        Log::Error("Notifications: cannot replace '" + path.string() + "': " + error.message());
}

}  // namespace Engine
