#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace movira::core {

// What `movira --report [--csv] [--calls] [YEAR[-MONTH]]` asks for.
struct ReportRequest {
    bool csv = false;
    bool calls = false;
    std::chrono::year year;
    std::optional<std::chrono::month> month;  // nothing: the whole year
};

// The words after "--report", in any order; without a period, the month of `today`. The
// word not understood, for the command line to say in the user's language.
std::variant<ReportRequest, std::string> parse_report_request(std::span<const std::string> words,
                                                              std::chrono::sys_days today);

}  // namespace movira::core
