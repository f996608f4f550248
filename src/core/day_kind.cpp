#include "core/day_kind.h"

#include <algorithm>

#include "platform/civil_date.h"

namespace movira::core {

DayKind day_kind(const DayCalendar& calendar, const storage::DatedDay& date) {
    constexpr int sunday = 1;
    constexpr int saturday = 7;
    const int weekday = platform::weekday_of(date.year, date.month, date.day);
    const platform::LocalTime noon{date.year, date.month, date.day, 12, 0, 0, weekday};
    const bool weekend = weekday == sunday || weekday == saturday;
    if (is_day_off(calendar, noon)) return weekend ? DayKind::weekend : DayKind::day_off;
    const bool holiday =
        std::find(calendar.holidays.begin(), calendar.holidays.end(),
                  storage::DayMonth{date.day, date.month}) != calendar.holidays.end();
    return weekend || holiday ? DayKind::worked : DayKind::working;
}

}  // namespace movira::core
