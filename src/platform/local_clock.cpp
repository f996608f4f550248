#include "local_clock.h"

namespace movira::platform {

using namespace std::chrono;

LocalTime local_time(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,    tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday + 1};
}

sys_days civil_day(const LocalTime& moment) {
    return sys_days(year(moment.year) / month(static_cast<unsigned>(moment.month)) /
                    day(static_cast<unsigned>(moment.day)));
}

LocalDay local_day(std::time_t t) {
    const LocalTime now = local_time(t);
    const sys_days date = civil_day(now);
    const std::time_t into_day = now.hour * 3600 + now.minute * 60 + now.second;
    constexpr std::time_t day_length = 24 * 3600;
    // The midnights, as far as the UTC offset stays what it is now.
    LocalDay found{date, t - into_day, t - into_day + day_length};
    // A change of the offset on the way moved them: a span cut down to the moment stays true.
    if (civil_day(local_time(found.begins)) != date) found.begins = t;
    if (civil_day(local_time(found.ends - 1)) != date) found.ends = t + 1;
    return found;
}

sys_days date_in(LocalDay& day, std::time_t t) {
    if (t < day.begins || t >= day.ends) day = local_day(t);
    return day.date;
}

LocalTime SystemClock::now() const { return local_time(std::time(nullptr)); }

sys_days SystemClock::today() const { return date_in(day_, std::time(nullptr)); }

}  // namespace movira::platform
