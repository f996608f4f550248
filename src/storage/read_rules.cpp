#include "storage/read_rules.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/civil_date.h"
#include "platform/text_chars.h"
#include "storage/number_text.h"

namespace movira::storage {

namespace {

// Halves go to the even neighbour, whatever the floating-point rounding mode.
double round_half_even(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// A whole number of digits only ("007" is 7); nullopt for anything else or too many digits.
std::optional<int> whole_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (!platform::is_digit(c)) return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool is_real_day(int day, int month, int year) {
    return day >= 1 && day <= platform::days_in_month(year, month);
}

}  // namespace

float read_amount(std::string_view text) {
    constexpr double largest = std::numeric_limits<float>::max();
    const double value = parse_leading_number(normalize_decimal(text));
    if (value > largest) return std::numeric_limits<float>::max();
    if (value < -largest) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

std::int16_t read_date_part(std::string_view text) {
    const double value = round_half_even(parse_leading_number(text));
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    return static_cast<std::int16_t>(value);
}

int read_count(std::string_view text) {
    // A broken count must not make the start read millions of keys.
    constexpr double most = 10000;
    const double value = round_half_even(parse_leading_number(text));
    if (value <= 0) return 0;
    if (value >= most) return static_cast<int>(most);
    return static_cast<int>(value);
}

std::string read_billed_number(std::string_view text) {
    // Dialled numbers keep every digit, so a billed one must too: "0123456", "123-45-67".
    return platform::digits_only(text);
}

DayMonth read_holiday(std::string_view text) {
    // Any leap year: 29.2 is a real day in some years.
    constexpr int leap_year = 2000;
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return {};
    const auto day = whole_number(text.substr(0, point));
    const auto month = whole_number(text.substr(point + 1));
    if (!day || !month) return {};
    if (!is_real_day(*day, *month, leap_year)) return {};
    return {*day, *month};
}

DatedDay read_dated_day(std::string_view text) {
    const std::size_t first = text.find('.');
    if (first == std::string_view::npos) return {};
    const std::size_t second = text.find('.', first + 1);
    if (second == std::string_view::npos) return {};
    const auto day = whole_number(text.substr(0, first));
    const auto month = whole_number(text.substr(first + 1, second - first - 1));
    const auto year = whole_number(text.substr(second + 1));
    if (!day || !month || !year) return {};
    // Four-digit years only: "8.3.27" is more likely a slip than a day of the year 27.
    if (*year < 1000 || *year > 9999 || !is_real_day(*day, *month, *year)) return {};
    return {*day, *month, *year};
}

}  // namespace movira::storage
