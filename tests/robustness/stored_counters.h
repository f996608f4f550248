#pragma once

#include <optional>
#include <string_view>

#include "program_run.h"

namespace movira::robustness {

// The counters as the program left them on disk, in whole rubles (the fixture bills
// 1 ruble a minute, so every amount is a whole number).
struct StoredCounters {
    long today = 0;
    long month = 0;
    int day = 0;
    int month_number = 0;
    int year = 0;
    std::optional<long> archive_today;  // archive.ini under the date config.ini holds

    bool same_date(const StoredCounters& other) const {
        return day == other.day && month_number == other.month_number && year == other.year;
    }
};

// Nothing when config.ini is missing or lacks a key or holds a value that is no whole number.
std::optional<StoredCounters> stored_counters(const ProgramFolder& folder);

// Every line a section header or a key, each ended by CR LF, as the writer leaves a file
// it made: a torn or emptied file fails.
bool parses_whole(std::string_view text);

}  // namespace movira::robustness
