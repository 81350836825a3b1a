/*
 * Derives local and UTC timestamps, day numbers and weekdays from two function objects, a UTC
 * clock and a zone offset, which SetClock can swap. Local time is the UTC reading plus the offset
 * for that instant. The countdown texts read no clock: Split cuts a given duration into parts and
 * the formatters pick a layout.
 */
#include "framework/utils/TimeUtils.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/text/Format.h"

namespace Kelvane::Utils {

namespace {

int64_t SystemUtcTicks() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

int64_t SystemZoneOffset(int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>(utcTicks / TimeUtils::kTicksPerSecond);
    std::tm local{};
    // The offset is looked up for the given instant, so daylight saving is included; two hours
    // east of UTC gives 7200 s, or 72,000,000,000 ticks.
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * TimeUtils::kTicksPerSecond;
}

TimeUtils::UtcClock utcClock = SystemUtcTicks;
TimeUtils::ZoneOffset zoneOffset = SystemZoneOffset;

int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    // Integer division truncates toward zero, so tick -1 would land on day 0; the correction puts
    // it on day -1.
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

struct Parts {
    int64_t days;
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
};

Parts Split(double seconds) {
    const int64_t ticks = std::max<int64_t>(0, TimeUtils::SecondsToTicks(seconds));
    const int64_t whole = ticks / TimeUtils::kTicksPerSecond;
    // Hours wrap at 24 because days are held apart: 93,784 s gives 1 day, 2 h, 3 min and 4 s.
    return {ticks / TimeUtils::kTicksPerDay, whole / 3600 % 24, whole / 60 % 60, whole % 60};
}

}  // namespace

void TimeUtils::SetClock(UtcClock clock, ZoneOffset offset) {
    utcClock = clock ? std::move(clock) : SystemUtcTicks;
    zoneOffset = offset ? std::move(offset) : SystemZoneOffset;
}

int64_t TimeUtils::CurrentTicks() {
    // One reading serves both the sum and the offset lookup, so both belong to the same instant.
    const int64_t utc = utcClock();
    return utc + zoneOffset(utc);
}

double TimeUtils::CurrentSeconds() {
    return TicksToSeconds(CurrentTicks());
}

int64_t TimeUtils::CurrentTicksUtc() {
    return utcClock();
}

double TimeUtils::CurrentSecondsUtc() {
    return TicksToSeconds(CurrentTicksUtc());
}

int64_t TimeUtils::CurrentDays() {
    return CurrentTicks() / kTicksPerDay;
}

int32_t TimeUtils::CurrentDayOfWeek() {
    // 1970-01-01 was a Thursday (4).
    const int64_t day = FloorDiv(CurrentTicks(), kTicksPerDay);
    // Day 0 gives 3 + 1 = 4; the added 7 keeps days before 1970 in range, so day -4 gives 6 + 1 =
    // 7.
    return static_cast<int32_t>(((day + 3) % 7 + 7) % 7 + 1);
}

std::string TimeUtils::FormatTimeSpan(double seconds) {
    const Parts parts = Split(seconds);
    if (parts.days >= 1)
        return Engine::Strings::Format("{0}d:{1:00}h:{2:00}m", parts.days, parts.hours, parts.minutes);
    if (parts.hours >= 1)
        return Engine::Strings::Format("{0:00}:{1:00}:{2:00}", parts.hours, parts.minutes, parts.seconds);
    return Engine::Strings::Format("{0:00}:{1:00}", parts.minutes, parts.seconds);
}

std::string TimeUtils::FormatTimeSpanExcludeSecond(double seconds) {
    const Parts parts = Split(seconds);
    if (parts.hours >= 1)
        return Engine::Strings::Format("{0:00}h:{1:00}min", parts.hours, parts.minutes);
    return Engine::Strings::Format("{0:00}min", parts.minutes);
}

}  // namespace Kelvane::Utils
