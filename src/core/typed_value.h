#pragma once

#include <string_view>

namespace movira::core {

// Why a number typed into a window cannot be taken as it stands.
enum class ValueFault {
    none,
    no_digits,     // nothing but blanks, or a separator alone: it may still become a number
    not_a_number,  // a character other than digits, one separator and blanks
    negative,      // a number with a minus sign before it
    too_large,     // the stored form would write it in exponent form: 10 000 000 or more
    too_precise,   // more significant digits than the stored form keeps (7)
};

struct TypedValue {
    float value = 0;  // 0 unless fault is none
    ValueFault fault = ValueFault::none;
};

// A rate, percent, fee, minimum or limit as the user types it: digits, at most one "," or
// "." and blanks between them ("1 500,50"). Whatever the file would write otherwise, or would
// read back as another value, is refused with its reason rather than changed.
TypedValue read_typed_value(std::string_view text);

}  // namespace movira::core
