/*
 * Checks how notifications are planned ahead and how the permission to post them is asked for. The
 * manager talks to a global notification service, which the fixture replaces with one that records
 * its calls, while the clock stands still so that fire times can be compared exactly. A scheduling
 * pass cancels everything, registers the channel and then hands over its notifications one by one.
 * The last test removes the recorder and reads the file the desktop service writes instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/LocalNotifications.h"
#include "framework/utils/TimeUtils.h"
#include "services/notifications/NotificationManager.h"
#include "tests/services/ServiceTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::Utils::TimeUtils;

// Notes every call; permission requests are answered as told.
class RecordingNotifications : public Engine::LocalNotificationService {
public:
    // Set by the test alone; an answered request does not change it.
    bool HasPermission(const std::string&) override { return granted; }
    void RequestPermission(const std::string& permission, PermissionAnswer answer) override {
        calls.push_back("RequestPermission " + permission);
        // An empty error means granted. The answer arrives inside the request, so its effects,
        // such as a logged error, can be checked as soon as Init returns.
        answer(error.empty(), error);
    }
    void CancelAll() override { calls.push_back("CancelAll"); }
    void RegisterChannel(const Engine::NotificationChannel& channel) override {
        calls.push_back("RegisterChannel " + channel.id);
    }
    // Kept apart from the calls, so the list of calls can be compared whole however many
    // notifications follow.
    void Schedule(const Engine::ScheduledNotification& notification) override { scheduled.push_back(notification); }

    bool granted = false;
    std::string error;
    std::vector<std::string> calls;
    std::vector<Engine::ScheduledNotification> scheduled;
};

class NotificationManagerTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        auto owned = std::make_unique<RecordingNotifications>();
        // The service is handed over on the next line, so this plain pointer is for looking only
        // and holds good just while that service stays installed.
        service = owned.get();
        Engine::LocalNotifications::SetService(std::move(owned));
        // A fixed instant and an offset of zero: every notification of a pass counts from the same
        // moment, and local time equals UTC.
        TimeUtils::SetClock([] { return kNowUtc; }, [](int64_t) { return int64_t{0}; });
        manager.channelId = "reminders";
        manager.preScheduleTime = 3;
    }
    void TearDown() override {
        // Service and clock are reached through static calls and would outlive the test, so both
        // are taken out again.
        Engine::LocalNotifications::SetService(nullptr);
        TimeUtils::SetClock(nullptr, nullptr);
        ServiceTest::TearDown();
    }
    static NotificationStatement Statement(std::string title, int64_t interval) {
        // Braced values are evaluated from left to right, so the text is built from the title
        // before the title is moved away. The order of these two must stay.
        return {"text of " + title, std::move(title), "small", "large", interval};
    }

    static constexpr int64_t kNowUtc = 1'700'000'000 * TimeUtils::kTicksPerSecond;
    // The same instant as above in seconds, the unit of fire times.
    static constexpr double kNow = 1'700'000'000;
    RecordingNotifications* service = nullptr;
    NotificationManager manager;
};

// With one statement of 86400 seconds and a count of 3, the notifications fire 86400, 172800 and
// 259200 seconds from now. With several statements the place in the pass still sets the
// multiplier: if the fourth draw is the hourly one, it fires after 4 * 3600 = 14400 seconds,
// whatever was drawn before.
TEST_F(NotificationManagerTest, APassFiresTheKthNotificationKIntervalsOfItsStatementAfterScheduling) {
    manager.statements = {Statement("day", 86400)};
    manager.Schedule();
    EXPECT_EQ(service->calls, (std::vector<std::string>{"CancelAll", "RegisterChannel reminders"}));
    ASSERT_EQ(service->scheduled.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(service->scheduled[i].fireTime, kNow + 86400.0 * static_cast<double>(i + 1));
        EXPECT_EQ(service->scheduled[i].channelId, "reminders");
        EXPECT_EQ(service->scheduled[i].title, "day");
    }

    // Several statements: a fresh draw for each notification, repeats allowed, each at k of its own interval.
    manager.statements = {Statement("hour", 3600), Statement("day", 86400), Statement("week", 604800)};
    manager.preScheduleTime = 12;
    service->scheduled.clear();
    // A fixed seed makes the twelve draws the same in every run.
    Engine::Random::InitState(7);
    manager.Schedule();
    ASSERT_EQ(service->scheduled.size(), 12u);
    std::vector<std::string> titles;
    for (size_t i = 0; i < 12; ++i) {
        const auto& notification = service->scheduled[i];
        // The title is the only trace of which statement was drawn, so the interval is worked back
        // from it.
        const int64_t interval = notification.title == "hour" ? 3600 : notification.title == "day" ? 86400 : 604800;
        EXPECT_EQ(notification.fireTime, kNow + static_cast<double>(interval) * static_cast<double>(i + 1));
        titles.push_back(notification.title);
    }
    EXPECT_NE(std::count(titles.begin(), titles.end(), titles[0]), 12) << "one statement drawn every time";
}

// One case has statements but a count of 0, the other a count of 3 but nothing to draw from. Both
// must still cancel the earlier schedule, so reminders planned before do not linger.
TEST_F(NotificationManagerTest, NoCountOrNoStatementsSchedulesNothingAfterCancellingEverything) {
    struct Case {
        int32_t count;
        size_t statements;
    };
    for (const Case& c : {Case{0, 2}, Case{3, 0}}) {
        service->calls.clear();
        manager.preScheduleTime = c.count;
        manager.statements.assign(c.statements, Statement("day", 86400));
        manager.Schedule();
        EXPECT_EQ(service->calls, (std::vector<std::string>{"CancelAll", "RegisterChannel reminders"}));
        EXPECT_TRUE(service->scheduled.empty());
    }
}

// The three cases are: already permitted, so no request; asked and granted; asked and refused with
// an error, which must be logged exactly once.
TEST_F(NotificationManagerTest, InitAsksOnlyWithoutThePermissionAndLogsAFailedRequest) {
    struct Case {
        bool granted;
        std::string error;
        std::vector<std::string> calls;
        size_t errors;
    };
    const std::string request = std::string("RequestPermission ") + NotificationManager::kPostPermission;
    for (const Case& c :
         {Case{true, "", {}, 0}, Case{false, "", {request}, 0}, Case{false, "no service", {request}, 1}}) {
        service->calls.clear();
        service->granted = c.granted;
        service->error = c.error;
        // A new capture for each case, so errors of an earlier one are not counted again.
        Engine::LogCapture log;
        manager.Init();
        EXPECT_EQ(service->calls, c.calls);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
    }
}

// The desktop service keeps the permission, the channel and the schedule in local time in one file, replaced whole.
TEST_F(NotificationManagerTest, TheDesktopServiceKeepsTheLastScheduleInTheDataFolder) {
    // Without a service of the test's own, the desktop one is used. The recorder's pointer must
    // not be touched from here on.
    Engine::LocalNotifications::SetService(nullptr);
    manager.statements = {Statement("day", 86400)};
    manager.Init();
    manager.Schedule();
    // The second pass replaces the first: the file must hold one channel and 3 notifications, not
    // two and 6.
    manager.Schedule();
    EXPECT_TRUE(Engine::LocalNotifications::Service().HasPermission(NotificationManager::kPostPermission));

    std::ifstream file(data / "notifications.json");
    const nlohmann::json saved = nlohmann::json::parse(file);
    EXPECT_EQ(saved["permissions"], nlohmann::json::array({NotificationManager::kPostPermission}));
    ASSERT_EQ(saved["channels"].size(), 1u);
    EXPECT_EQ(saved["channels"][0]["id"], "reminders");
    ASSERT_EQ(saved["schedule"].size(), 3u);
    // 2023-11-14 22:13:20 local time, one to three days later.
    EXPECT_EQ(saved["schedule"][0]["fireAt"], "2023-11-15T22:13:20");
    EXPECT_EQ(saved["schedule"][2]["fireAt"], "2023-11-17T22:13:20");
    EXPECT_EQ(saved["schedule"][2]["title"], "day");
}

}  // namespace
}  // namespace Torvask::Testing
