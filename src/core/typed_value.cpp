#include "core/typed_value.h"

#include <string>

#include "platform/text_chars.h"
#include "storage/read_rules.h"

namespace movira::core {

namespace {

// The largest whole part single_to_text still writes positionally, and its digits.
constexpr float below_exponent_form = 10'000'000.0f;
constexpr int stored_digits = 7;

bool is_separator(char c) { return c == ',' || c == '.'; }

// The digits from the first non-zero one to the last non-zero one after the separator, or
// to the end of the whole part: the digits a single-precision text has to keep.
int significant_digits(std::string_view number) {
    const std::size_t point = number.find_first_of(",.");
    std::string_view whole = number.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (whole.empty())
        while (!fraction.empty() && fraction.front() == '0') fraction.remove_prefix(1);
    return static_cast<int>(whole.size() + fraction.size());
}

}  // namespace

TypedValue read_typed_value(std::string_view text) {
    std::string number;  // the text without its blanks
    for (const char c : text)
        if (c != ' ') number += c;
    const bool minus = !number.empty() && number.front() == '-';
    if (minus) number.erase(0, 1);

    int separators = 0;
    bool digits = false;
    for (const char c : number) {
        if (is_separator(c)) ++separators;
        else if (platform::is_digit(c)) digits = true;
        else return {0, ValueFault::not_a_number};
    }
    if (separators > 1) return {0, ValueFault::not_a_number};
    if (!digits) return {0, minus ? ValueFault::not_a_number : ValueFault::no_digits};
    if (minus) return {0, ValueFault::negative};

    const float value = storage::read_amount(number);
    if (value >= below_exponent_form) return {0, ValueFault::too_large};
    if (significant_digits(number) > stored_digits) return {0, ValueFault::too_precise};
    return {value, ValueFault::none};
}

}  // namespace movira::core
