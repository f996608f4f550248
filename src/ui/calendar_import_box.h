#pragma once

#include <QString>

#include <string>
#include <variant>

#include "core/meter_state.h"
#include "storage/calendar_text.h"

class QWidget;

namespace movira::ui {

// A calendar read from `source` (or why it is none) imported into tariffs.ini and the lists
// in force, and what came of it told in a message box over `parent`: what was added, the
// reason and the line of a refusal, or the write that failed. The calendar when its days are
// in the file, for a window that shows them too; nullptr when nothing was written.
const storage::CalendarText* import_and_tell(
    QWidget& parent, core::MeterState& state,
    const std::variant<storage::CalendarText, std::string>& calendar, const QString& source);

}  // namespace movira::ui
