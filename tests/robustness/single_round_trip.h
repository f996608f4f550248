#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "storage/number_text.h"
#include "storage/read_rules.h"

namespace movira::robustness {

// The value rounded to `digits` significant decimal digits, read back as a double; worked
// out through the standard library's exact conversions, independently of the number
// texts. Empty where the rounded value leaves the range of a double.
inline std::optional<double> rounded_to_digits(double value, int digits) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    double rounded = 0;
    const auto read = std::from_chars(text, written.ptr, rounded);
    if (read.ec != std::errc()) return std::nullopt;
    return rounded;
}

// What the amount rule must give for the text that single_to_text writes of `value`.
inline float expected_amount(float value) {
    // 7 digits of a finite single never leave the range of a double.
    return static_cast<float>(*rounded_to_digits(value, 7));
}

// Whether the written text of a finite single reads back as its 7-digit rounding.
inline bool single_reads_back(float value, char decimal_separator) {
    const std::string text = storage::single_to_text(value, decimal_separator);
    return storage::read_amount(text) == expected_amount(value);
}

}  // namespace movira::robustness
