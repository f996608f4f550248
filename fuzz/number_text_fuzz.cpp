// The number texts, the read rules and the rule of typed numbers on any bytes: nothing may crash,
// overflow or give an infinity; a typed number that is taken is the amount rule's value of its
// text and is written back in a form the rule takes again; and every finite single written by
// single_to_text reads back, by the amount rule, as that value rounded to 7 significant digits.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/typed_value.h"
#include "platform/civil_date.h"
#include "single_round_trip.h"
#include "storage/number_text.h"
#include "storage/read_rules.h"

namespace {

using namespace movira::storage;

void require(bool condition) {
    if (!condition) std::abort();
}

bool only_digits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

void typed_value_holds(std::string_view text) {
    using movira::core::ValueFault;
    const movira::core::TypedValue typed = movira::core::read_typed_value(text);
    if (typed.fault != ValueFault::none) {
        require(typed.value == 0);
        return;
    }
    require(typed.value >= 0 && typed.value < 1e7f);
    require(typed.value == read_amount(text));
    // What the window writes of it is taken again when typed in: nothing the box was given
    // comes back refused, but for the exponent form of a value below 1E-04.
    const movira::core::TypedValue again =
        movira::core::read_typed_value(single_to_text(typed.value, ','));
    require(again.fault == ValueFault::none || (typed.value > 0 && typed.value < 1e-4f));
}

void read_rules_hold(std::string_view text) {
    const double number = parse_leading_number(text);
    require(std::isfinite(number));
    // The number ends at the first character that cannot continue it.
    require(parse_leading_number(std::string(text) + "x") == number);

    require(std::isfinite(read_amount(text)));
    typed_value_holds(text);
    read_date_part(text);
    const int count = read_count(text);
    require(count >= 0 && count <= 10000);
    require(only_digits(read_billed_number(text)));

    const DayMonth holiday = read_holiday(text);
    if (holiday != DayMonth{}) {
        // 29 February is a real day in a leap year.
        require(holiday.month >= 1 && holiday.month <= 12);
        require(holiday.day >= 1 &&
                holiday.day <= movira::platform::days_in_month(2000, holiday.month));
    }
}

template <typename T>
T value_from(const std::uint8_t* data, std::size_t size) {
    T value{};
    std::memcpy(&value, data, std::min(size, sizeof value));
    return value;
}

// The settings window fills its rate boxes with single_to_text and reads an edited box by the
// rule of typed numbers: positional texts of rates read back unchanged.
void single_text_reads_back(float value) {
    if (!std::isfinite(value)) return;
    for (const char separator : {',', '.'}) {
        require(movira::robustness::single_reads_back(value, separator));
        if (value >= 1e-4f && value < 1e7f)
            require(movira::core::read_typed_value(single_to_text(value, separator)).value ==
                    movira::robustness::expected_amount(value));
    }
}

// 15 digits of the largest doubles round beyond the range; the reader clamps those.
void double_text_reads_back(double value) {
    if (!std::isfinite(value)) return;
    const auto expected = movira::robustness::rounded_to_digits(value, 15);
    if (!expected) return;
    for (const char separator : {',', '.'}) {
        const std::string text = double_to_text(value, separator);
        require(parse_leading_number(normalize_decimal(text)) == *expected);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    read_rules_hold(std::string_view(reinterpret_cast<const char*>(data), size));
    single_text_reads_back(value_from<float>(data, size));
    double_text_reads_back(value_from<double>(data, size));
    return 0;
}
