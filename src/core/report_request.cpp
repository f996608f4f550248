#include "core/report_request.h"

#include <string_view>

#include "platform/text_chars.h"

namespace movira::core {

using namespace std::chrono;

namespace {

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!platform::is_digit(c)) return false;
    }
    return true;
}

int number(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// "2026" or "2026-12" (the month may be written "1" or "01").
bool read_period(std::string_view word, ReportRequest& request) {
    const std::string_view year_part = word.substr(0, word.find('-'));
    if (year_part.size() != 4 || !all_digits(year_part)) return false;
    request.year = year(number(year_part));
    request.month.reset();
    if (year_part.size() == word.size()) return true;
    const std::string_view month_part = word.substr(5);
    if (month_part.size() > 2 || !all_digits(month_part)) return false;
    const int month_number = number(month_part);
    if (month_number < 1 || month_number > 12) return false;
    request.month = month(static_cast<unsigned>(month_number));
    return true;
}

}  // namespace

std::variant<ReportRequest, std::string> parse_report_request(std::span<const std::string> words,
                                                              sys_days today) {
    const year_month_day date(today);
    ReportRequest request{false, false, date.year(), date.month()};
    bool period_given = false;
    for (const std::string& word : words) {
        if (word == "--csv") {
            request.csv = true;
        } else if (word == "--calls") {
            request.calls = true;
        } else if (period_given || !read_period(word, request)) {
            return word;
        } else {
            period_given = true;
        }
    }
    return request;
}

}  // namespace movira::core
