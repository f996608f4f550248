#pragma once

namespace movira::platform {

// Facts of the Gregorian calendar, for any year.
bool is_leap_year(int year);
int days_in_month(int year, int month);        // 0 for a month outside 1..12
int weekday_of(int year, int month, int day);  // 1 = Sunday .. 7 = Saturday

}  // namespace movira::platform
