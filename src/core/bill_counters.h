#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/meter_state.h"
#include "storage/profile_file.h"

namespace movira::core {

// What config.ini keeps beside the counters, in the same replacement: the limit warnings
// given (section "limit": "period", "warned"), the open call (section "call") and the ended
// calls waiting for the log (section "unlogged_calls": "i", then "unlogged_call_1" to "_i").
struct StoredKey {
    std::string section;
    std::string_view key;
    std::string value;
};

// From config.ini as load_counters read it.
void load_bill_counters(MeterState& state, const storage::ProfileReader& config);
std::vector<StoredKey> bill_counter_keys(const MeterState& state);

}  // namespace movira::core
