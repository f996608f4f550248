#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/meter_state.h"
#include "platform/local_clock.h"

namespace movira::core {

// config.ini: the day and month amounts and the date they belong to (saved_day,
// saved_month, saved_year), which is the date written, not the clock's.
void load_counters(MeterState& state);
void save_counters(const MeterState& state);
// The archive's record of the saved day alone, as save_counters writes it.
void save_archive_record(const MeterState& state);

// archive.ini: one amount per day in its one section, under the key of the date.
inline constexpr std::string_view archive_file = "archive.ini";
inline constexpr std::string_view archive_section = "archive";

// The archive key of a date: "5_3_2004" for 5 March 2004.
std::string archive_key(int day, int month, int year);

// The day's amount under the key of the clock's date ("5_3_2004").
void write_archive_entry(const MeterState& state, const platform::LocalTime& now, float amount);

// tariffs.ini: rates, billed numbers, holidays, local rate, percent (read in that order),
// then the fee and minimum per call, the dated days off and working days and the numbers'
// own tariffs, and the limit and the bill's day, all from one read of the file. An own tariff
// without its hour tables is refused, a negative fee or minimum read as 0: each said once on
// stderr and kept in tariff_notices. The save writes the rates, the percent, the local rate,
// the fee and the minimum, as the settings window's OK.
void load_tariffs(MeterState& state);
void save_tariffs(const MeterState& state);
// The two dated lists as written in tariffs.ini, unreadable entries among them, so that a
// window keeps what it cannot read.
struct DatedTexts {
    std::vector<std::string> days_off;
    std::vector<std::string> work_days;
};
DatedTexts load_dated_texts(const MeterState& state);
// "8.3.2027": a dated day as it is written.
std::string dated_day_text(const storage::DatedDay& date);

// The two dated lists and the numbers' own tariffs in one replacement of tariffs.ini that
// keeps every other line; false when the file could not be written, which then stays as it was.
bool save_dated_days_and_own_tariffs(const MeterState& state, const DatedTexts& dated,
                                     const std::vector<NumberTariff>& own_tariffs);
// The two dated lists alone, in one replacement of tariffs.ini as above.
bool save_dated_days(const MeterState& state, const DatedTexts& dated);
// Puts the dated lists in force by their read rule.
void apply_dated_days(MeterState& state, const DatedTexts& dated);
// Puts them in force: the dated lists by their read rule, the own tariffs, the effective rates;
// the notices of the own tariffs as the file held them are let go.
void apply_dated_days_and_own_tariffs(MeterState& state, const DatedTexts& dated,
                                      std::vector<NumberTariff> own_tariffs);

// The billed numbers and the holidays as they stand in tariffs.ini: the text of each entry
// "1" to "i" of "phones" and "holidays", readable by its rule or not.
struct HandLists {
    std::vector<std::string> phones;
    std::vector<std::string> holidays;
};
HandLists read_hand_lists(const MeterState& state);
// Both lists in one replacement of tariffs.ini that keeps every other line; false when the
// file could not be written, which then stays as it was.
bool save_hand_lists(const MeterState& state, const HandLists& lists);
// Puts the lists in force: the billed digits, the holidays and the effective rates.
void apply_hand_lists(MeterState& state, const HandLists& lists);

}  // namespace movira::core
