#pragma once

#include <string_view>

#include "core/meter_state.h"

namespace movira::core {

// Whether a link up is charged: it dials a billed number, or tariffs.ini bills it by its name
// whatever it dials, a link without any number too.
bool is_billed_link(const MeterState& state, std::string_view entry, std::string_view digits);

}  // namespace movira::core
