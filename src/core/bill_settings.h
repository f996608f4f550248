#pragma once

#include "core/meter_state.h"
#include "storage/profile_file.h"

namespace movira::core {

// tariffs.ini, section "limit": "month", the limit by the amount rule (0 = none), and
// "day", the bill's day (1..31; anything else is the default 1), "mb", the traffic limit in
// MB (0 = none). Files without the section load as no limit from the 1st.
BillSettings load_bill_settings(const MeterFiles& files);
// The same from tariffs.ini as load_tariffs read it.
BillSettings read_bill_settings(const storage::ProfileReader& tariffs);
// True when tariffs.ini holds them afterwards.
bool save_bill_settings(const MeterState& state);

}  // namespace movira::core
