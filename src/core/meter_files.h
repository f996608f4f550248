#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/meter_state.h"
#include "platform/local_clock.h"
#include "storage/profile_file.h"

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
// The KiB of the links billed by volume, under the same keys.
inline constexpr std::string_view volume_archive_section = "volume";

// Whole KiB of a count of bytes, a started one counted.
std::uint64_t started_kib(std::uint64_t bytes);

// The archive key of a date: "5_3_2004" for 5 March 2004.
std::string archive_key(int day, int month, int year);

// The day's amount under the key of the clock's date ("5_3_2004"), and in the same
// replacement the day's traffic, once the state holds the archive's record of it.
void write_archive_entry(const MeterState& state, const platform::LocalTime& now, float amount);

// tariffs.ini: rates, billed numbers, holidays, local rate, percent (read in that order),
// then the fee and minimum per call, the dated days off and working days and the numbers'
// own tariffs, and the limit and the bill's day, all from one read of the file. An own tariff
// without its hour tables is refused, a negative fee or minimum read as 0: each said once on
// stderr and kept in tariff_notices.
void load_tariffs(MeterState& state);
// The same from tariffs.ini as read by `tariffs`.
void load_tariffs(MeterState& state, const storage::ProfileReader& tariffs);
// The two dated lists as written in tariffs.ini, unreadable entries among them, so that a
// window keeps what it cannot read.
struct DatedTexts {
    std::vector<std::string> days_off;
    std::vector<std::string> work_days;
};
DatedTexts load_dated_texts(const MeterFiles& files);
// The dated lists of `calendar` as `dated` writes them, each entry by its read rule.
void take_dated_days(DayCalendar& calendar, const DatedTexts& dated);
// "8.3.2027": a dated day as it is written.
std::string dated_day_text(const storage::DatedDay& date);

// The billed numbers and the holidays as they stand in tariffs.ini: the text of each entry
// "1" to "i" of "phones" and "holidays", readable by its rule or not.
struct HandLists {
    std::vector<std::string> phones;
    std::vector<std::string> holidays;
};
HandLists read_hand_lists(const MeterFiles& files);

// Every change of what tariffs.ini sets goes through one of these. The file is written in one
// replacement that keeps every other line, and only once it is written is the change put in
// force (the effective rates rebuilt). False when it could not be written: then neither the
// file nor anything in force has changed.

// The main tariff: its rates, percent, local rate, fee and minimum.
bool change_main_tariff(MeterState& state, const TariffValues& values);
// The billed numbers and the holidays, each entry as written; in force by its read rule.
bool change_hand_lists(MeterState& state, const HandLists& lists);
// The links billed by name whatever they dial, each as written and matched as written; a
// name that would not read back as itself is refused.
bool change_billed_links(MeterState& state, std::vector<std::string> names);
// The two dated lists, each entry as written; in force by its read rule.
bool change_dated_days(MeterState& state, const DatedTexts& dated);
// The two dated lists and the numbers' own tariffs; what the file held of the own tariffs
// and was refused (their notices) is let go with them.
bool change_dated_days_and_own_tariffs(MeterState& state, const DatedTexts& dated,
                                       std::vector<NumberTariff> own_tariffs);

}  // namespace movira::core
