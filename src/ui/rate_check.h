#pragma once

#include <string_view>

namespace movira::ui {

// The rate that the text of a rate box stands for: only digits, "," and "." count, so a
// sign, an exponent letter or a unit typed into the box is dropped ("-5" gives 5, "1e2"
// gives 12, "12,5 р" gives 12.5); read by the amount rule.
float check(std::string_view text);

}  // namespace movira::ui
