#include "core/tariffs_reload.h"

#include "core/bill_change.h"
#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "storage/profile_file.h"

namespace movira::core {

bool reload_tariffs(MeterState& state) {
    const storage::ProfileKeys tariffs(state.files.folder, "tariffs.ini");
    if (tariffs.file_state() != storage::FileState::present) return false;
    const BillSettings before = state.bill;
    load_tariffs(state, tariffs);
    recompute_rates(state);
    watch_changed_bill_afresh(state, before);
    return true;
}

}  // namespace movira::core
