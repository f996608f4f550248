#include "core/bill_change.h"

#include <utility>

#include "core/bill_settings.h"
#include "core/meter_files.h"

namespace movira::core {

bool change_bill_settings(MeterState& state, float month_limit, int bill_day) {
    // Written as NaN, a limit would read back as 0 and warn of nothing.
    if (!(month_limit >= 0) || bill_day < 1 || bill_day > 31) return false;
    const float old_limit = std::exchange(state.bill.month_limit, month_limit);
    const int old_day = std::exchange(state.bill.bill_day, bill_day);
    if (!save_bill_settings(state)) {
        state.bill.month_limit = old_limit;
        state.bill.bill_day = old_day;
        return false;
    }
    if (month_limit != old_limit || bill_day != old_day) {
        state.warned_percent = 0;
        save_counters(state);
    }
    return true;
}

}  // namespace movira::core
