#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace movira::storage {

// What a production calendar says of one day of its year; a day it does not name is an
// ordinary Monday-to-Friday working day or weekend.
enum class CalendarDayKind { day_off = 1, shortened = 2, working = 3 };

struct CalendarDay {
    int day = 0;
    int month = 0;
    CalendarDayKind kind = CalendarDayKind::day_off;
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// One country's year as a calendar file gives it: its days in the file's order, each once.
struct CalendarText {
    int year = 0;
    std::vector<CalendarDay> days;
};

// Why a text is no calendar, in Russian for the user, and the line it was found on (1 for
// the first; 0 when the fault is not of one line).
struct CalendarRefusal {
    int line = 0;
    std::string reason;
};

// The years a calendar may be of: those a dated day can be written with.
inline constexpr int first_calendar_year = 1000;
inline constexpr int last_calendar_year = 9999;

// Reads the one shape of XML the published production calendars have:
//   <calendar year="2025" ...>
//     <holidays><holiday id="1" title="..."/>...</holidays>   (may be left out; not read)
//     <days><day d="05.02" t="1" .../>...</days>                (d is month.day)
//   </calendar>
// after an optional XML declaration, with comments and blanks between the tags. Anything
// else is refused with its reason and line. One pass over the text, no recursion, memory in
// proportion to its days (each date at most once, so at most 366): a hostile text costs no
// more than reading it.
std::variant<CalendarText, CalendarRefusal> read_calendar_text(std::string_view text);

}  // namespace movira::storage
