#include "local_clock.h"

#include <ctime>

namespace movira::platform {

LocalTime local_time(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,    tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday + 1};
}

LocalTime SystemClock::now() const { return local_time(std::time(nullptr)); }

}  // namespace movira::platform
