#include "core/bill_change.h"

#include <utility>

#include "core/bill_settings.h"
#include "core/meter_files.h"

namespace movira::core {

bool change_bill_settings(MeterState& state, float month_limit, int bill_day) {
    // Written as NaN, a limit would read back as 0 and warn of nothing.
    if (!(month_limit >= 0) || bill_day < 1 || bill_day > 31) return false;
    const BillSettings before = std::exchange(state.bill, BillSettings{month_limit, bill_day});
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
    save_counters(state);
}

}  // namespace movira::core
