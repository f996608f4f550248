#pragma once

#include <string>

namespace movira::ui {

// An amount in rubles as a whole number grouped by three ("1 234 568"); an amount that
// rounds to 0 gives "".
std::string format_amount(float amount);

}  // namespace movira::ui
