#include "core/iso_time.h"

#include <charconv>
#include <cstdio>

#include "platform/civil_date.h"
#include "platform/text_chars.h"

namespace movira::core {

using namespace std::chrono;

namespace {

// Digits [at, at + count) of the text as a number; nothing when one is not a digit.
std::optional<int> digits_at(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!platform::is_digit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string iso_date(sys_days date) {
    const year_month_day civil(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(civil.year()),
                  static_cast<unsigned>(civil.month()), static_cast<unsigned>(civil.day()));
    return text;
}

std::string iso_date_time(const platform::LocalTime& moment) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", moment.year, moment.month,
                  moment.day, moment.hour, moment.minute, moment.second);
    return text;
}

std::optional<platform::LocalTime> parse_iso_date_time(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year_part = digits_at(text, 0, 4);
    const auto month_part = digits_at(text, 5, 2);
    const auto day_part = digits_at(text, 8, 2);
    const auto hour = digits_at(text, 11, 2);
    const auto minute = digits_at(text, 14, 2);
    const auto second = digits_at(text, 17, 2);
    if (!year_part || !month_part || !day_part || !hour || !minute || !second) return std::nullopt;
    if (*month_part < 1 || *month_part > 12 || *day_part < 1 ||
        *day_part > platform::days_in_month(*year_part, *month_part) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return platform::LocalTime{*year_part,
                               *month_part,
                               *day_part,
                               *hour,
                               *minute,
                               *second,
                               platform::weekday_of(*year_part, *month_part, *day_part)};
}

}  // namespace movira::core
