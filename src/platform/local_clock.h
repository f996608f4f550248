#pragma once

#include <chrono>
#include <ctime>

namespace movira::platform {

// A moment of the local clock, as the meter reads it.
struct LocalTime {
    int year = 0;     // four digits
    int month = 0;    // 1..12
    int day = 0;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59
    int weekday = 0;  // 1 = Sunday .. 7 = Saturday
};

// The moment `t` in the user's time zone.
LocalTime local_time(std::time_t t);

// The calendar day of a moment of the local clock.
std::chrono::sys_days civil_day(const LocalTime& moment);

// The seconds around a moment over which the local date stays the same: from one midnight to
// the next, or less where the UTC offset changes in between (the span then stops short of the
// change's side it cannot vouch for, down to the moment itself).
struct LocalDay {
    std::chrono::sys_days date;
    std::time_t begins = 0;  // the first second of the span
    std::time_t ends = 0;    // the first second after it
};
LocalDay local_day(std::time_t t);
// The date of `t`: the one `day` holds while `t` is in it, else the one of the day found anew
// for `t`, kept in `day`. Asking every second costs one time zone reading a day.
std::chrono::sys_days date_in(LocalDay& day, std::time_t t);

// The local clock; tests replace it with one they move by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // The date of now().
    virtual std::chrono::sys_days today() const { return civil_day(now()); }
};

// The machine's clock in the user's time zone.
class SystemClock final : public Clock {
public:
    LocalTime now() const override;
    // Looks at the time zone again only once the clock has left the day it last found.
    std::chrono::sys_days today() const override;

private:
    mutable LocalDay day_;  // asked from one thread, the event loop's
};

}  // namespace movira::platform
