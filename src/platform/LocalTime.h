#pragma once
#include <cstdint>

namespace platform {

// A calendar date and time of day: month 1..12, day 1..31.
struct CalendarTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The instant utcMs (milliseconds since 1970-01-01 00:00 UTC) in the local time zone (TZ).
CalendarTime toLocalTime(int64_t utcMs);

}  // namespace platform
