#pragma once

#include <QString>

#include "core/bill_status.h"
#include "core/meter_state.h"
#include "core/traffic_bill.h"

namespace movira::ui {

// "12 р.", "0 р." for nothing.
QString rubles(double amount);

// The tooltip's lines of the bill: the forecast, then the pace while a limit is set, or that
// the limit is spent; none before the period's first charge when no limit is set.
QString bill_tip_lines(const core::BillStatus& status);

// "Прогноз счёта: 120 р."
QString forecast_line(const core::BillStatus& status);
// "Можно тратить 10 р. в день до 31.12", with a warning when the forecast passes the limit;
// that the limit is spent once it is; nothing without a limit.
QString pace_line(const core::BillStatus& status);
// Whether the pace line is a warning: the bill runs ahead of the limit.
bool pace_warns(const core::BillStatus& status);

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
