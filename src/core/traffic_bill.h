#pragma once

#include <chrono>

#include "core/bill_period.h"
#include "core/bill_status.h"
#include "core/meter_files.h"
#include "core/meter_state.h"

namespace movira::core {

// The traffic of a billing period as it stands on a day, against the traffic limit.
struct TrafficStatus {
    BillingPeriod period;
    double kib = 0;      // the period's days up to the day, from the archive's "volume"
    float limit_mb = 0;  // 0: none
    double mb() const { return kib / kib_per_mb; }
    bool over_limit() const { return limit_mb > 0 && kib >= double(limit_mb) * kib_per_mb; }
    bool near_limit() const { return limit_mb > 0 && kib * 5 >= double(limit_mb) * kib_per_mb * 4; }
};

// The period's traffic as a bill in MB against the traffic limit, from the archive's "volume"
// (KiB): its pace and its share a day are drawn as the money's.
BillStatus traffic_bill(const ArchiveDays& volume, float limit_mb, int bill_day,
                        std::chrono::sys_days day);

// The status after each count, with the archive read once a day, as ChargedBill does.
class ChargedTraffic final {
public:
    TrafficStatus status(const MeterState& state, std::chrono::sys_days day);

private:
    PeriodBeforeDay days_{volume_archive_section};  // KiB
};

// The traffic warning the status calls for and the period has not had yet, counted as given;
// as take_limit_warning does for the money limit, in the same period.
LimitWarning take_traffic_warning(MeterState& state, const TrafficStatus& status);

}  // namespace movira::core
