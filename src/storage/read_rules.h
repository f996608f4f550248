#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace movira::storage {

// A day off written by hand into the holiday list; {0, 0} marks no day.
struct DayMonth {
    int day = 0;
    int month = 0;
    friend bool operator==(const DayMonth&, const DayMonth&) = default;
};

// A day of one year only, from the dated lists of days off and working days; {0, 0, 0}
// marks no day.
struct DatedDay {
    int day = 0;
    int month = 0;
    int year = 0;
    friend bool operator==(const DatedDay&, const DatedDay&) = default;
};

// The rules that turn a stored text into a value.
float read_amount(std::string_view text);            // either separator; clamped to a finite single
std::int16_t read_date_part(std::string_view text);  // halves to even; outside 16 bits gives 0
int read_count(std::string_view text);               // as a date part, then clamped to 0..10000
std::string read_billed_number(std::string_view text);  // its digits; "" when it has none
DayMonth read_holiday(std::string_view text);           // "d.m", leading zeros allowed; else {0, 0}
DatedDay read_dated_day(std::string_view text);         // "d.m.yyyy", the same; else {0, 0, 0}

}  // namespace movira::storage
