#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/meter_state.h"
#include "storage/profile_file.h"

namespace movira::core {

// What config.ini keeps beside the counters, in the same replacement: the limit warnings
// given (section "limit": "period", "warned") and the open call (section "call").
struct StoredKey {
    std::string_view section;
    std::string_view key;
    std::string value;
};

// From config.ini as load_counters read it.
void load_bill_counters(MeterState& state, const storage::ProfileReader& config);
std::vector<StoredKey> bill_counter_keys(const MeterState& state, char decimal_separator);

}  // namespace movira::core
