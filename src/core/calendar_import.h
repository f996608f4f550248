#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/meter_files.h"
#include "core/meter_state.h"
#include "storage/calendar_text.h"
#include "storage/read_rules.h"

namespace movira::core {

// A calendar file's bytes read and parsed, or why it is no calendar: "строка 3: …", or what
// kept the file from being read.
std::variant<storage::CalendarText, std::string> read_calendar_file(const std::string& path);
// The same of a text in memory.
std::variant<storage::CalendarText, std::string> read_calendar(std::string_view text);

// What an import added to the dated lists.
struct CalendarAdded {
    int year = 0;
    int days_off = 0;
    int work_days = 0;
};

// Adds the calendar's days off to the days off, and its working days (and its shortened
// days that fall on a Saturday or a Sunday, which are worked too) to the working days, each
// in date order. A date already in either list stays as the user left it, so adding the same
// calendar again adds nothing.
CalendarAdded add_calendar(DatedTexts& dated, const storage::CalendarText& calendar);

// "2025: 19 дней отдыха, 1 рабочий день"; "2025: нового нет, все дни уже в списках".
std::string added_text(const CalendarAdded& added);

// The dated lists of tariffs.ini read afresh, the calendar added, the file replaced once
// (only when anything was added) and the lists put in force. nullopt when the file could not
// be written, which then stays as it was, and so do the lists in force.
std::optional<CalendarAdded> import_calendar(MeterState& state,
                                             const storage::CalendarText& calendar);

// Whether the list holds the date, however the entry spells it.
bool lists_date(const std::vector<std::string>& texts, const storage::DatedDay& date);
// Puts the date into the list among the dates in date order; entries that are no date keep
// their places. The index it took.
std::size_t insert_dated_day(std::vector<std::string>& texts, const storage::DatedDay& date);

}  // namespace movira::core
