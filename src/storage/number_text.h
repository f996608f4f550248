#pragma once

#include <string>
#include <string_view>

namespace movira::storage {

// Every "," becomes "."; nothing else changes.
std::string normalize_decimal(std::string_view text);

// The number at the start of the text (blanks, tabs and line feeds disregarded,
// exponent letters E or D); 0 when there is none. Never infinite or NaN.
double parse_leading_number(std::string_view text);

// A number as stored: 7 (single) or 15 (double) significant digits, positional from
// 1E-04 up to below 1E+P, exponent form outside, with the given decimal separator.
std::string single_to_text(float value, char decimal_separator);
std::string double_to_text(double value, char decimal_separator);

// An amount of money as people write it: rounded to kopecks, half a kopeck up, with "." and
// two decimals, never in exponent form (12345680.00, 101.80).
std::string kopecks_text(double amount);

}  // namespace movira::storage
