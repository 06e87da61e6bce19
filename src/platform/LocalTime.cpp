/*
 * Breaks a UTC millisecond count into local calendar fields.
 */
#include "platform/LocalTime.h"

#include <ctime>

namespace platform {

CalendarTime toLocalTime(int64_t utcMs) {
    // Whole seconds rounded down, also before 1970.
    int64_t secs = utcMs / 1000;
    // Division rounds toward zero: -1 ms gives 0 and becomes -1, while -1000 ms is already exact.
    if (utcMs % 1000 < 0) --secs;
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace platform
