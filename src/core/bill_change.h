#pragma once

#include "core/meter_state.h"

namespace movira::core {

// A new limit (0 = none) and bill's day (1..31): tariffs.ini's "limit" in one replacement, and
// only then in force. A new limit or period is watched afresh: its warnings are given again,
// which the counters' save keeps. False, with nothing changed in memory or in the files, when
// the values are no limit and bill's day or tariffs.ini could not be written.
bool change_bill_settings(MeterState& state, float month_limit, int bill_day);
// The same with the traffic limit in MB (0 = none) too.
bool change_bill_settings(MeterState& state, const BillSettings& bill);

// After the bill settings were `before`: when the limit or the bill's day has changed, the
// period is watched afresh, its warnings given again, and the counters' save keeps that.
void watch_changed_bill_afresh(MeterState& state, const BillSettings& before);

}  // namespace movira::core
