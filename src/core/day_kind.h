#pragma once

#include "core/day_calendar.h"
#include "storage/read_rules.h"

namespace movira::core {

// What a date is to the tariff calendar, as the windows mark it.
enum class DayKind {
    working,  // a weekday, priced as a working day
    weekend,  // a Saturday or a Sunday, priced as a day off
    day_off,  // a weekday priced as a day off: a holiday or a dated day off
    worked,   // a Saturday, a Sunday or a holiday listed as a working day
};

DayKind day_kind(const DayCalendar& calendar, const storage::DatedDay& date);

}  // namespace movira::core
