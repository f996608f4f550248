#include "core/bill_change.h"

#include <utility>

#include "core/bill_settings.h"
#include "core/meter_files.h"

namespace movira::core {

bool change_bill_settings(MeterState& state, float month_limit, int bill_day) {
    return change_bill_settings(state,
                                BillSettings{month_limit, bill_day, state.bill.traffic_limit_mb});
}

bool change_bill_settings(MeterState& state, const BillSettings& bill) {
    // Written as NaN, a limit would read back as 0 and warn of nothing.
    if (!(bill.month_limit >= 0) || !(bill.traffic_limit_mb >= 0) || bill.bill_day < 1 ||
        bill.bill_day > 31)
        return false;
    const BillSettings before = std::exchange(state.bill, bill);
    if (!save_bill_settings(state)) {
        state.bill = before;
        return false;
    }
    watch_changed_bill_afresh(state, before);
    return true;
}

void watch_changed_bill_afresh(MeterState& state, const BillSettings& before) {
    if (state.bill == before) return;
    state.warned_percent = 0;
    state.traffic_warned_percent = 0;
    save_counters(state);
}

}  // namespace movira::core
