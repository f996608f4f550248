#pragma once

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

// The local clock; tests replace it with one they move by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

// The machine's clock in the user's time zone.
class SystemClock final : public Clock {
public:
    LocalTime now() const override;
};

}  // namespace movira::platform
