/*
 * Turns the amounts and the date in config.ini into numbers, then builds from that date the key
 * under which archive.ini is asked for its amount. A separate check goes through a file's text
 * line by line and relies on none of these readers.
 */
#include "stored_counters.h"

#include <charconv>
#include <string>

#include "storage/profile_file.h"

namespace movira::robustness {

namespace {

// from_chars stops at the first byte that does not fit, so the end must be reached too: "12" gives
// 12, "12x" and a number too large for the type give nothing.
template <typename Number>
std::optional<Number> whole_number(const std::string& text) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

template <typename Number>
std::optional<Number> stored(const ProgramFolder& folder, std::string_view file,
                             std::string_view section, std::string_view key) {
    return whole_number<Number>(
        storage::read_profile_string(folder.path(), file, section, key, ""));
}

}  // namespace

std::optional<StoredCounters> stored_counters(const ProgramFolder& folder) {
    const auto today = stored<long>(folder, "config.ini", "summa", "summa_2");
    const auto month = stored<long>(folder, "config.ini", "summa", "summa_3");
    const auto day = stored<int>(folder, "config.ini", "calendar", "day");
    const auto month_number = stored<int>(folder, "config.ini", "calendar", "month");
    const auto year = stored<int>(folder, "config.ini", "calendar", "year");
    if (!today || !month || !day || !month_number || !year) return std::nullopt;
    // No zero padding: day 5, month 3, year 2024 give "5_3_2024".
    const std::string key =
        std::to_string(*day) + "_" + std::to_string(*month_number) + "_" + std::to_string(*year);
    return StoredCounters{*today, *month,
                          *day,   *month_number,
                          *year,  stored<long>(folder, "archive.ini", "archive", key)};
}

bool parses_whole(std::string_view text) {
    if (text.empty()) return false;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        // Text cut inside its last line fails here, as "a=1\r\nb=2" does at "b=2".
        if (end == std::string_view::npos) return false;
        const std::string_view line = text.substr(0, end);
        const bool header = line.size() >= 2 && line.front() == '[' && line.back() == ']';
        // A blank line has no "=", so front() is never called on it.
        const bool key = line.find('=') != std::string_view::npos && line.front() != '[';
        if (!header && !key) return false;
        text.remove_prefix(end + 2);
    }
    return true;
}

}  // namespace movira::robustness
