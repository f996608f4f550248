#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/meter_state.h"

namespace movira::core {

// What config.ini keeps beside the counters, in the same replacement: the limit warnings
// given (section "limit": "period", "warned") and the open call (section "call").
struct StoredKey {
    std::string_view section;
    std::string_view key;
    std::string value;
};

void load_bill_counters(MeterState& state);
std::vector<StoredKey> bill_counter_keys(const MeterState& state, char decimal_separator);

}  // namespace movira::core
