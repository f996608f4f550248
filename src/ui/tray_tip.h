#pragma once

#include <QString>

#include "core/meter_state.h"

namespace movira::ui {

// Whether any billed number of the list can match a dialled number (has a digit).
bool knows_billed_number(const core::MeterState& state);

// The icon's tooltip: that nothing is charged while no billed number is known; otherwise
// the amounts of the connection (while a billed one is up), of today and of the month.
QString tray_tip_text(const core::MeterState& state, bool billed_link_up);

}  // namespace movira::ui
