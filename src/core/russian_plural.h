#pragma once

#include <string_view>

namespace movira::core {

// The form of a Russian noun that goes with `count`: `one` for 1, 21, 101; `few` for 2–4,
// 22–24; `many` for 0, 5–20, 25–30 and every number ending in 11 to 14.
std::string_view russian_plural(long long count, std::string_view one, std::string_view few,
                                std::string_view many);

}  // namespace movira::core
