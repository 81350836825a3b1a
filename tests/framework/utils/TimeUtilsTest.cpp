/*
 * Checks the local and UTC clock readings of TimeUtils, its countdown texts and its unit
 * conversions. The fixture replaces the clock with functions that read its utc and offset fields
 * at each call, so a test moves time by assigning to them. The format tests need no clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cstdint>
#include <string>

#include "framework/utils/TimeUtils.h"

namespace Kelvane::Utils {
namespace {

constexpr int64_t kSecond = TimeUtils::kTicksPerSecond;
// 2024-01-07 00:00:00 UTC, a Sunday: day 19729 since 1970-01-01.
constexpr int64_t kSundayUtc = 1704585600 * kSecond;

class TimeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeUtils::SetClock([this] { return utc; }, [this](int64_t) { return offset; });
    }
    // The clock functions hold a pointer to this fixture, so they must be dropped before it is
    // destroyed.
    void TearDown() override { TimeUtils::SetClock(nullptr, nullptr); }

    int64_t utc = kSundayUtc;
    // Ticks added to utc to get local time; negative to the west.
    int64_t offset = 0;
};

TEST_F(TimeUtilsTest, FollowsTheLocalClockAcrossMidnightFromSundayToMonday) {
    offset = 2 * 3600 * kSecond;
    // 21:59:59 UTC plus the two-hour offset.
    utc = kSundayUtc + (21 * 3600 + 59 * 60 + 59) * kSecond;  // 23:59:59 local, Sunday
    EXPECT_DOUBLE_EQ(TimeUtils::CurrentSeconds(), 1704585600.0 + 86399.0);
    EXPECT_DOUBLE_EQ(TimeUtils::CurrentSecondsUtc(), 1704585600.0 + 86399.0 - 7200.0);
    EXPECT_EQ(TimeUtils::CurrentDays(), 19729);
    EXPECT_EQ(TimeUtils::CurrentDayOfWeek(), 7);

    utc += kSecond;  // local midnight
    EXPECT_EQ(TimeUtils::CurrentDays(), 19730);
    EXPECT_EQ(TimeUtils::CurrentDayOfWeek(), 1);

    // It is 22:00 UTC on Sunday, so five hours less makes 17:00 local and the day number goes back
    // by one.
    offset = -5 * 3600 * kSecond;  // the device moves west: back to Sunday evening
    EXPECT_EQ(TimeUtils::CurrentDays(), 19729);
    EXPECT_EQ(TimeUtils::CurrentDayOfWeek(), 7);
    EXPECT_EQ(TimeUtils::CurrentTicks(), utc - 5 * 3600 * kSecond);
}

TEST_F(TimeUtilsTest, WeekdaysRunFromMondayOneToSundaySeven) {
    const int expected[] = {7, 1, 2, 3, 4, 5, 6, 7};
    for (int day = 0; day < 8; ++day) {
        // Noon keeps each sample well away from the change of day.
        utc = kSundayUtc + day * TimeUtils::kTicksPerDay + 12 * 3600 * kSecond;
        EXPECT_EQ(TimeUtils::CurrentDayOfWeek(), expected[day]) << "day " << day;
    }
}

TEST_F(TimeUtilsTest, SystemClockIsLocalWallTime) {
    TimeUtils::SetClock(nullptr, nullptr);
    EXPECT_GT(TimeUtils::CurrentSecondsUtc(), 1.7e9);
    // Local time differs from UTC by at most 14 hours; the extra second allows for the clock being
    // read twice.
    EXPECT_NEAR(TimeUtils::CurrentSeconds() - TimeUtils::CurrentSecondsUtc(), 0.0, 14 * 3600 + 1);
}

TEST(TimeUtilsFormat, CountdownTexts) {
    struct Case {
        double seconds;
        // From one day on, the seconds give way to a day count: 90061 s is 1 day, 1 hour, 1 minute
        // and 1 second and reads 1d:01h:01m.
        const char* full;
        // Whole days are left out of this form, so 90000 s, a day and an hour, reads 01h:00min.
        const char* withoutSeconds;
    };
    const Case cases[] = {
        {0, "00:00", "00min"},
        {59, "00:59", "00min"},
        {59.99, "00:59", "00min"},
        {61, "01:01", "01min"},
        {3600, "01:00:00", "01h:00min"},
        {3661, "01:01:01", "01h:01min"},
        {86399, "23:59:59", "23h:59min"},
        {86400, "1d:00h:00m", "00min"},
        {90000, "1d:01h:00m", "01h:00min"},
        {90061, "1d:01h:01m", "01h:01min"},
        {2 * 86400 + 3 * 3600 + 4 * 60, "2d:03h:04m", "03h:04min"},
        {-5, "00:00", "00min"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::FormatTimeSpan(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(TimeUtils::FormatTimeSpanExcludeSecond(c.seconds), c.withoutSeconds) << c.seconds;
    }
}

TEST(TimeUtilsFormat, Conversions) {
    EXPECT_EQ(TimeUtils::SecondsToTicks(1.5), 15'000'000);
    // One second short of three days still counts as two, because only whole days count.
    EXPECT_EQ(TimeUtils::SecondsToDays(86400 * 3 - 1), 2);
    EXPECT_DOUBLE_EQ(TimeUtils::DaysToSeconds(2), 172800.0);
    EXPECT_DOUBLE_EQ(TimeUtils::TimespanHours(5 * 3600 * kSecond, 2 * 3600 * kSecond), 3.0);
    // Timestamps from a damaged save saturate instead of overflowing.
    EXPECT_EQ(TimeUtils::SecondsToTicks(1e300), INT64_MAX);
    EXPECT_EQ(TimeUtils::SecondsToTicks(-std::numeric_limits<double>::infinity()), INT64_MIN);
    // NaN compares false with any limit, so the range checks cannot catch it; it converts to 0.
    EXPECT_EQ(TimeUtils::SecondsToTicks(std::nan("")), 0);
}

}  // namespace
}  // namespace Kelvane::Utils
