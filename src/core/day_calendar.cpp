#include "core/day_calendar.h"

#include <algorithm>

#include "platform/civil_date.h"

namespace movira::core {

namespace {

bool listed(const auto& list, const auto& day) {
    return std::find(list.begin(), list.end(), day) != list.end();
}

}  // namespace

bool is_day_off(const DayCalendar& calendar, const platform::LocalTime& now) {
    constexpr int sunday = 1;
    constexpr int saturday = 7;
    // A listed working day is one whatever else names the date: overruling the weekend
    // and the holidays is all that list is for, so one rule decides a date listed twice.
    const storage::DatedDay date{now.day, now.month, now.year};
    if (listed(calendar.work_days, date)) return false;
    if (now.weekday == sunday || now.weekday == saturday) return true;
    // An entry that named no real day is held as zeros, which no clock date equals.
    return listed(calendar.holidays, storage::DayMonth{now.day, now.month}) ||
           listed(calendar.days_off, date);
}

bool is_day_off(const DayCalendar& calendar, const storage::DatedDay& date) {
    const int weekday = platform::weekday_of(date.year, date.month, date.day);
    return is_day_off(calendar, {date.year, date.month, date.day, 12, 0, 0, weekday});
}

}  // namespace movira::core
