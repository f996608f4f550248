#pragma once

#include <QString>

#include "core/bill_status.h"

namespace movira::ui {

// The tooltip's lines of the bill: the forecast, and that the limit is spent while it is;
// none before the period's first charge when no limit is set.
QString bill_tip_lines(const core::BillStatus& status);

// The notification of a limit warning.
QString limit_warning_title(core::LimitWarning warning);
QString limit_warning_text(const core::BillStatus& status);

}  // namespace movira::ui
