#include "storage/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/text_chars.h"

namespace movira::storage {

namespace {

bool is_ignored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
using platform::is_digit;
bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Walks a text with blanks, tabs and line feeds skipped, as if they had never been there.
class Cursor final {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    char peek() {
        while (pos_ < text_.size() && is_ignored(text_[pos_])) ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void advance() { ++pos_; }

private:
    const std::string_view text_;
    std::size_t pos_ = 0;
};

// How far from 1 a plain number text such as "-0012.5e-3" lies, in powers of ten: above 0
// for a number of 1 or more. For a number out of range it tells an overflow from an underflow.
std::int64_t decimal_order(std::string_view number) {
    constexpr std::int64_t saturation = 1'000'000'000;
    std::int64_t order = 0;
    bool seen_nonzero = false;
    bool after_point = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e'; ++i) {
        const char c = number[i];
        if (c == '.') {
            after_point = true;
        } else if (is_digit(c)) {
            if (!seen_nonzero && c != '0') seen_nonzero = true;
            if (seen_nonzero && !after_point && order < saturation) ++order;
            if (!seen_nonzero && after_point && order > -saturation) --order;
        }
    }
    std::int64_t exponent = 0;
    bool negative_exponent = false;
    for (++i; i < number.size(); ++i) {
        if (number[i] == '-') negative_exponent = true;
        if (is_digit(number[i]) && exponent < saturation)
            exponent = exponent * 10 + (number[i] - '0');
    }
    return order + (negative_exponent ? -exponent : exponent);
}

// The value of a number text in from_chars form; a value beyond the range of a double
// becomes the largest finite one of its sign, one too small to hold becomes 0.
double to_double(std::string_view number) {
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc{} && std::isfinite(value)) return value;
    if (decimal_order(number) <= 0) return 0;
    return number.front() == '-' ? -std::numeric_limits<double>::max()
                                 : std::numeric_limits<double>::max();
}

// P significant digits of a finite, non-zero magnitude: the digits without trailing
// zeros and the decimal exponent of the first one.
struct Significand {
    std::string digits;
    int exponent = 0;
};

template <typename Real>
Significand round_to_significant(Real magnitude, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, precision - 1);
    const std::string_view text(buffer,
                                static_cast<std::size_t>(result.ptr - buffer));  // "d.ddde+XX"
    const std::size_t e = text.find('e');
    Significand s;
    for (char c : text.substr(0, e)) {
        if (is_digit(c)) s.digits += c;
    }
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    const std::string_view exponent = text.substr(e + 1);
    const bool negative = exponent.front() == '-';
    std::from_chars(exponent.data() + 1, exponent.data() + exponent.size(), s.exponent);
    if (negative) s.exponent = -s.exponent;
    return s;
}

std::string positional(const Significand& s, char separator) {
    std::string integer;
    std::string fraction;
    if (s.exponent >= 0) {
        const auto integer_digits = static_cast<std::size_t>(s.exponent) + 1;
        integer = s.digits.substr(0, integer_digits);
        integer.append(integer_digits - integer.size(), '0');
        if (s.digits.size() > integer_digits) fraction = s.digits.substr(integer_digits);
    } else {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-s.exponent - 1), '0') + s.digits;
    }
    return fraction.empty() ? integer : integer + separator + fraction;
}

std::string exponential(const Significand& s, char separator) {
    std::string text(1, s.digits.front());
    if (s.digits.size() > 1) text += separator + s.digits.substr(1);
    text += s.exponent < 0 ? "E-" : "E+";
    const int magnitude = s.exponent < 0 ? -s.exponent : s.exponent;
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

template <typename Real>
std::string number_to_text(Real value, int precision, char separator) {
    // Nothing stores an infinity or NaN; should one arise, what is written still reads back.
    if (std::isnan(value) || value == 0) return "0";
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<Real>::max(), value);
    const Significand s = round_to_significant(std::fabs(value), precision);
    const bool fits = s.exponent >= -4 && s.exponent <= precision - 1;
    const std::string text = fits ? positional(s, separator) : exponential(s, separator);
    return std::signbit(value) ? "-" + text : text;
}

}  // namespace

std::string normalize_decimal(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c == ',') c = '.';
    }
    return result;
}

double parse_leading_number(std::string_view text) {
    Cursor in(text);
    std::string number;  // what from_chars reads: no "+", no blanks, "e" for the exponent
    if (in.peek() == '+' || in.peek() == '-') {
        if (in.peek() == '-') number += '-';
        in.advance();
    }
    bool has_digit = false;
    bool has_point = false;
    for (char c = in.peek(); is_digit(c) || (c == '.' && !has_point); c = in.peek()) {
        has_digit = has_digit || is_digit(c);
        has_point = has_point || c == '.';
        number += c;
        in.advance();
    }
    if (!has_digit) return 0;
    if (is_exponent_letter(in.peek())) {
        in.advance();
        std::string exponent = "e";
        if (in.peek() == '+' || in.peek() == '-') {
            exponent += in.peek();
            in.advance();
        }
        // "1E" and "1E+" are the number 1: the exponent counts only with a digit.
        if (is_digit(in.peek())) {
            for (char c = in.peek(); is_digit(c); c = in.peek()) {
                exponent += c;
                in.advance();
            }
            number += exponent;
        }
    }
    return to_double(number);
}

std::string single_to_text(float value, char decimal_separator) {
    return number_to_text(value, 7, decimal_separator);
}

std::string double_to_text(double value, char decimal_separator) {
    return number_to_text(value, 15, decimal_separator);
}

std::string kopecks_text(double amount) {
    // Below 10^15 rubles the kopecks are a whole number a double holds exactly.
    if (!(std::fabs(amount) < 1e15)) {
        char text[400];
        const auto end =
            std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed, 2).ptr;
        return std::string(text, end);
    }
    const long long kopecks = std::llround(amount * 100);
    const unsigned long long whole = static_cast<unsigned long long>(std::llabs(kopecks));
    std::string text = kopecks < 0 ? "-" : "";
    text += std::to_string(whole / 100);
    text += '.';
    text += static_cast<char>('0' + whole % 100 / 10);
    text += static_cast<char>('0' + whole % 10);
    return text;
}

}  // namespace movira::storage
