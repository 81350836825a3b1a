#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace Kelvane::Utils {

// The game's clock: timestamps in seconds and ticks (100 ns) since 1970-01-01 00:00, day numbers and weekdays of the
// local wall clock, and countdown texts. The clock and the local time-zone offset can be replaced (tests).
class TimeUtils {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;

    // Readable and writable; nothing in the game reads it.
    static inline float TargetTimeScale = 1.0f;

    // UTC ticks since 1970-01-01 00:00 UTC.
    using UtcClock = std::function<int64_t()>;
    // Local time minus UTC, in ticks, at a UTC instant.
    using ZoneOffset = std::function<int64_t(int64_t utcTicks)>;
    // Replaces the system clock and the system's time zone; a null function restores the system's.
    static void SetClock(UtcClock clock, ZoneOffset offset);

    // Local wall-clock ticks and seconds since 1970-01-01 00:00 local time.
    static int64_t CurrentTicks();
    static double CurrentSeconds();
    static int64_t CurrentTicksUtc();
    static double CurrentSecondsUtc();
    // The number of the local calendar day since 1970-01-01.
    static int64_t CurrentDays();
    // The local weekday: 1 for Monday to 7 for Sunday.
    static int32_t CurrentDayOfWeek();

    static double TimespanSeconds(int64_t ticks, int64_t lastTicks) { return TicksToSeconds(ticks - lastTicks); }
    static double TimespanHours(int64_t ticks, int64_t lastTicks) { return TimespanSeconds(ticks, lastTicks) / 3600.0; }
    // Saturates at the tick range; NaN gives 0 (saved timestamps may hold anything).
    static int64_t SecondsToTicks(double seconds) {
        const double ticks = seconds * kTicksPerSecond;
        if (std::isnan(ticks))
            return 0;
        if (ticks >= 9.2e18)
            return INT64_MAX;
        if (ticks <= -9.2e18)
            return INT64_MIN;
        return static_cast<int64_t>(ticks);
    }
    static double TicksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }
    static int64_t SecondsToDays(double seconds) { return SecondsToTicks(seconds) / kTicksPerDay; }
    static double DaysToSeconds(int64_t days) { return static_cast<double>(days) * 86400.0; }

    // Countdown text: "1d:02h:03m" from a day on, "01:02:03" from an hour on, else "02:03". A negative duration
    // shows as zero.
    static std::string FormatTimeSpan(double seconds);
    // "01h:02min" from an hour on (days are not shown), else "02min".
    static std::string FormatTimeSpanExcludeSecond(double seconds);
};

}  // namespace Kelvane::Utils
