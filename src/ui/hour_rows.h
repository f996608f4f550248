#pragma once

#include <QString>

#include "ui/twips_controls.h"

namespace movira::ui {

// The 24 hour rows of the settings window, inside its frame: hours 0 to 11 in the left
// column, 12 to 23 in the right one.
int hour_column(int hour);  // 0 or 1
int hour_row(int hour);     // 0 to 11

// The range caption of an hour belongs to the array Label1 .. Label12 of its row
// ("Label1" to "Label12"), indexed by its column.
QString hour_range_array(int hour);

QString hour_range_caption(int hour);  // "23:00 - 0:00"
QString start_hour_caption(int hour);  // "23:00"

TwipsPlace hour_range_place(int hour);
TwipsPlace start_hour_place(int hour);
TwipsPlace rate_box_place(int hour);
TwipsPlace rate_unit_place(int hour);

}  // namespace movira::ui
