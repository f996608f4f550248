#pragma once

#include <vector>

#include "platform/local_clock.h"
#include "storage/read_rules.h"

namespace movira::core {

// Which days are charged at the day-off rates besides Saturdays and Sundays, and which of
// those are worked.
struct DayCalendar {
    std::vector<storage::DayMonth> holidays;   // every year; {0, 0} matches nothing
    std::vector<storage::DatedDay> days_off;   // one year each; {0, 0, 0} matches nothing
    std::vector<storage::DatedDay> work_days;  // Saturdays, Sundays, holidays worked
    friend bool operator==(const DayCalendar&, const DayCalendar&) = default;
};

bool is_day_off(const DayCalendar& calendar, const platform::LocalTime& now);
// The same of a date, whatever its hour.
bool is_day_off(const DayCalendar& calendar, const storage::DatedDay& date);

}  // namespace movira::core
