#pragma once

#include <QString>

#include "core/meter_state.h"

namespace movira::ui {

// Whether anything can be charged: a billed number with a digit, or a link billed by name.
bool knows_billed_number(const core::MeterState& state);

// The icon's tooltip: that nothing is charged while no billed number is known; otherwise
// the amounts of the connection (while a billed one is up), of today and of the month.
QString tray_tip_text(const core::MeterState& state, bool billed_link_up);

}  // namespace movira::ui
