#include "core/tariffs_reload.h"

#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "storage/profile_file.h"

namespace movira::core {

bool reload_tariffs(MeterState& state) {
    const storage::ProfileKeys tariffs(state.files.folder, "tariffs.ini");
    if (tariffs.file_state() != storage::FileState::present) return false;
    const float month_limit = state.bill.month_limit;
    const int bill_day = state.bill.bill_day;
    load_tariffs(state, tariffs);
    recompute_rates(state);
    if (state.bill.month_limit != month_limit || state.bill.bill_day != bill_day) {
        state.warned_percent = 0;
        save_counters(state);
    }
    return true;
}

}  // namespace movira::core
