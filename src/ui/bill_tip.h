#pragma once

#include <QString>

#include "core/bill_status.h"
#include "core/meter_state.h"
#include "core/traffic_bill.h"

namespace movira::ui {

// The tooltip's lines of the bill: the forecast, and that the limit is spent while it is;
// none before the period's first charge when no limit is set.
QString bill_tip_lines(const core::BillStatus& status);

// The notification of a limit warning.
QString limit_warning_title(core::LimitWarning warning);
QString limit_warning_text(const core::BillStatus& status);

// A count of bytes in MB, two decimals after a comma: "1,50 МБ".
QString megabytes(double bytes);
// The tooltip's line of the traffic: the call's while one billed by volume is up, and the
// period's, against its limit when one is set.
QString traffic_tip_line(const core::OpenCall* call, const core::TrafficStatus& status);
// The notification of a traffic limit warning.
QString traffic_warning_title(core::LimitWarning warning);
QString traffic_warning_text(const core::TrafficStatus& status);

}  // namespace movira::ui
