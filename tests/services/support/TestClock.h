#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

#include "framework/utils/TimeUtils.h"

namespace Torvask::Testing {

// The game's clock while it lives: a UTC instant and the offset of the local zone, both set by the test.
class TestClock {
public:
    using TimeUtils = Kelvane::Utils::TimeUtils;

    TestClock() {
        TimeUtils::SetClock([this] { return utc_; }, [this](int64_t) { return offset_; });
    }
    ~TestClock() { TimeUtils::SetClock(nullptr, nullptr); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // "2024-05-06 23:59:59" of the local wall clock in a zone `zoneHours` ahead of UTC.
    void Set(const std::string& local, double zoneHours = 0) {
        std::tm calendar{};
        if (std::sscanf(local.c_str(), "%d-%d-%d %d:%d:%d", &calendar.tm_year, &calendar.tm_mon, &calendar.tm_mday,
                        &calendar.tm_hour, &calendar.tm_min, &calendar.tm_sec) != 6)
            throw std::invalid_argument("not a local time: " + local);
        calendar.tm_year -= 1900;
        calendar.tm_mon -= 1;
        offset_ = static_cast<int64_t>(zoneHours * 3600) * TimeUtils::kTicksPerSecond;
        utc_ = static_cast<int64_t>(timegm(&calendar)) * TimeUtils::kTicksPerSecond - offset_;
    }
    // The device moves to another zone; the instant stays.
    void MoveZone(double zoneHours) { offset_ = static_cast<int64_t>(zoneHours * 3600) * TimeUtils::kTicksPerSecond; }
    void Advance(double seconds) { utc_ += TimeUtils::SecondsToTicks(seconds); }

private:
    int64_t utc_ = 0;
    int64_t offset_ = 0;
};

}  // namespace Torvask::Testing
