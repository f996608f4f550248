/*
 * Rounds the amount to a whole number first, prints its digits without the sign, then copies them
 * into the result with blanks between the groups.
 */
#include "ui/format_amount.h"

#include <charconv>
#include <cmath>

namespace movira::ui {

std::string format_amount(float amount) {
    const double rounded = std::nearbyint(static_cast<double>(amount));
    if (!std::isfinite(rounded) || rounded == 0) return {};

    // Room enough for the widest float, whose whole part has 39 digits, so the result of to_chars
    // is used without an error check.
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, std::fabs(rounded),
                                   std::chars_format::fixed, 0)
                         .ptr;
    const std::string_view plain(digits, static_cast<std::size_t>(end - digits));

    // The pattern "### ### ### ###" has four groups; digits beyond its twelve stand ungrouped
    // in front of the first group.
    constexpr std::size_t grouped_digits = 12;
    const std::size_t ungrouped = plain.size() > grouped_digits ? plain.size() - grouped_digits : 0;
    std::string text = rounded < 0 ? "-" : "";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // For 1234568 blanks go in before i = 1 and i = 4, where 6 and 3 digits are left. For
        // 1099511627776 ungrouped is 1, and i > ungrouped keeps a blank out after the leading 1.
        if (i > ungrouped && (plain.size() - i) % 3 == 0) text += ' ';
        text += plain[i];
    }
    return text;
}

}  // namespace movira::ui
