#include "core/meter_files.h"

#include <charconv>
#include <deque>
#include <string_view>
#include <vector>

#include "storage/number_text.h"
#include "storage/profile_file.h"

namespace movira::core {

namespace {

constexpr std::string_view config_file = "config.ini";
constexpr std::string_view tariffs_file = "tariffs.ini";
constexpr std::string_view archive_file = "archive.ini";

constexpr std::string_view work_section = "tariffs_work";
constexpr std::string_view holiday_section = "tariffs_holiday";

// Hours, counts, days and years as stored: plain decimal, whatever the locale.
std::string plain_decimal(int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

std::string read_config_key(const MeterState& state, std::string_view section,
                            std::string_view key, std::string_view default_text) {
    return storage::read_profile_string(state.app_dir, config_file, section, key, default_text);
}

std::string read_tariffs_key(const MeterState& state, std::string_view section,
                             std::string_view key, std::string_view default_text) {
    return storage::read_profile_string(state.app_dir, tariffs_file, section, key, default_text);
}

void read_hour_table(MeterState& state, std::string_view section, HourTable& table) {
    for (std::size_t hour = 0; hour < table.size(); ++hour) {
        const std::string key = plain_decimal(static_cast<int>(hour));
        table[hour] = storage::read_amount(read_tariffs_key(state, section, key, ""));
    }
}

int read_list_count(const MeterState& state, std::string_view section) {
    return storage::read_count(read_tariffs_key(state, section, "i", "0"));
}

}  // namespace

std::string archive_key(int day, int month, int year) {
    return plain_decimal(day) + "_" + plain_decimal(month) + "_" + plain_decimal(year);
}

void load_counters(MeterState& state) {
    state.sum_today = storage::read_amount(read_config_key(state, "summa", "summa_2", ""));
    state.sum_month = storage::read_amount(read_config_key(state, "summa", "summa_3", "0"));
    state.saved_day = storage::read_date_part(read_config_key(state, "calendar", "day", ""));
    state.saved_month = storage::read_date_part(read_config_key(state, "calendar", "month", ""));
    // Files written before the year was kept lack the key; 0 means the year is unknown.
    state.saved_year = storage::read_date_part(read_config_key(state, "calendar", "year", ""));
}

void save_counters(const MeterState& state, char decimal_separator) {
    // The date written is the one the amounts belong to: after midnight without a
    // charge, today's clock date would pass yesterday's amount off as today's.
    const std::string today = storage::single_to_text(state.sum_today, decimal_separator);
    const std::string month = storage::single_to_text(state.sum_month, decimal_separator);
    const std::string day = plain_decimal(state.saved_day);
    const std::string month_number = plain_decimal(state.saved_month);
    const std::string year = plain_decimal(state.saved_year);
    // One replacement of the file: a process killed halfway must not leave a new amount
    // under an old date, which the next roll-over would wipe.
    const storage::ProfileEntry entries[] = {
        {"summa", "summa_2", today},          {"summa", "summa_3", month},
        {"calendar", "day", day},             {"calendar", "month", month_number},
        {"calendar", "year", year},
    };
    storage::write_profile_strings(state.app_dir, config_file, entries);
}

void write_archive_entry(const MeterState& state, const platform::LocalTime& now,
                         char decimal_separator) {
    storage::write_profile_string(state.app_dir, archive_file, "archive",
                                  archive_key(now.day, now.month, now.year),
                                  storage::single_to_text(state.sum_today, decimal_separator));
}

void load_tariffs(MeterState& state) {
    read_hour_table(state, work_section, state.tariffs_work);
    read_hour_table(state, holiday_section, state.tariffs_holiday);

    const int phone_count = read_list_count(state, "phones");
    state.phones.assign(static_cast<std::size_t>(phone_count), std::string());
    for (int k = 1; k <= phone_count; ++k) {
        state.phones[static_cast<std::size_t>(k - 1)] =
            storage::read_billed_number(read_tariffs_key(state, "phones", plain_decimal(k), ""));
    }

    // The holiday count is read before the two rates, its entries after them.
    const int holiday_count = read_list_count(state, "holidays");
    state.holidays.assign(static_cast<std::size_t>(holiday_count), storage::DayMonth{});

    state.localphone_tariff =
        storage::read_amount(read_tariffs_key(state, "localphone", "tariff", "0"));
    state.percent = storage::read_amount(read_tariffs_key(state, "percentes", "percent", "0"));

    for (int k = 1; k <= holiday_count; ++k) {
        state.holidays[static_cast<std::size_t>(k - 1)] =
            storage::read_holiday(read_tariffs_key(state, "holidays", plain_decimal(k), ""));
    }
}

void save_tariffs(const MeterState& state, char decimal_separator) {
    // The texts outlive the entries that point into them; a deque never moves them.
    std::deque<std::string> texts;
    std::vector<storage::ProfileEntry> entries;
    entries.reserve(2 + 2 * state.tariffs_work.size());
    const auto add = [&](std::string_view section, std::string_view key, float value) {
        const std::string& text = texts.emplace_back(storage::single_to_text(value, decimal_separator));
        entries.push_back({section, key, text});
    };
    add("localphone", "tariff", state.localphone_tariff);
    add("percentes", "percent", state.percent);
    for (std::size_t hour = 0; hour < state.tariffs_work.size(); ++hour) {
        const std::string& key = texts.emplace_back(plain_decimal(static_cast<int>(hour)));
        add(work_section, key, state.tariffs_work[hour]);
        add(holiday_section, key, state.tariffs_holiday[hour]);
    }
    // All 50 keys in one replacement: a crash never leaves half the new rates in force.
    storage::write_profile_strings(state.app_dir, tariffs_file, entries);
}

}  // namespace movira::core
