#pragma once

#include <string>

namespace movira::ui {

// An amount in rubles as a whole number grouped by three ("1 234 568"), at most four groups:
// digits beyond the twelfth stay in front of the first ("1099 511 627 776"); an amount that
// rounds to 0 gives "".
std::string format_amount(float amount);

}  // namespace movira::ui
