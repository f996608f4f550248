#include "core/traffic_bill.h"

#include <algorithm>

#include "core/archive_days.h"
#include "core/meter_files.h"

namespace movira::core {

using namespace std::chrono;

BillStatus traffic_bill(const ArchiveDays& volume, float limit_mb, int bill_day, sys_days day) {
    BillStatus bill = bill_status(volume, limit_mb, bill_day, day);
    bill.amount /= kib_per_mb;
    bill.forecast /= kib_per_mb;
    return bill;
}

TrafficStatus ChargedTraffic::status(const MeterState& state, sys_days day) {
    days_.follow(state, day);
    TrafficStatus status;
    status.period = days_.period();
    const Traffic& traffic = state.traffic;
    const std::uint64_t today = traffic.archived_today.value_or(traffic.day_in + traffic.day_out);
    status.kib = days_.before_day() + static_cast<double>(today) / 1024;
    status.limit_mb = std::max(state.bill.traffic_limit_mb, 0.0f);
    return status;
}

LimitWarning take_traffic_warning(MeterState& state, const TrafficStatus& status) {
    return take_warning(state, status.period, state.traffic_warned_percent, status.over_limit(),
                        status.near_limit());
}

}  // namespace movira::core
