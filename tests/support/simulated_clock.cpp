/*
 * Turns a date and time of day into a count of seconds and back, so that moving the clock is plain
 * addition and std::chrono carries over days, months and leap years. The clock stores its start as
 * seconds; a reading adds the elapsed time and the wall-clock step, then breaks the sum down
 * again.
 */
#include "simulated_clock.h"

namespace movira::testing {

namespace {

using namespace std::chrono;

sys_seconds to_seconds(const platform::LocalTime& t) {
    const sys_days date{year{t.year} / t.month / t.day};
    return date + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

platform::LocalTime to_local_time(sys_seconds moment) {
    const sys_days date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> time_of_day{moment - date};
    // c_encoding() counts from Sunday as 0, so a Sunday gives 1 and a Saturday 7.
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(time_of_day.hours().count()),
            static_cast<int>(time_of_day.minutes().count()),
            static_cast<int>(time_of_day.seconds().count()),
            static_cast<int>(weekday{date}.c_encoding()) + 1};
}

}  // namespace

SimulatedClock::SimulatedClock(const platform::LocalTime& start) : start_(to_seconds(start)) {}

platform::LocalTime SimulatedClock::now() const {
    return to_local_time(start_ + seconds{elapsed_ + step_});
}

void SimulatedClock::advance_seconds(long long seconds_to_add) { elapsed_ += seconds_to_add; }

platform::LocalTime local_time(int year_number, int month_number, int day_number, int hour,
                               int minute, int second) {
    // The 0 passed as weekday is never read; the way back works out the real one.
    return to_local_time(
        to_seconds({year_number, month_number, day_number, hour, minute, second, 0}));
}

}  // namespace movira::testing
