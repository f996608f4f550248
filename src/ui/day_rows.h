#pragma once

#include <QString>

#include "ui/twips_controls.h"

namespace movira::ui {

// The 31 day rows of the archive window, inside its frame: days 1 to 16 in the left
// column, 17 to 31 in the right one. Each row holds four labels.
enum class DayPart { number, weekday, amount, unit };

TwipsPlace day_part_place(int day, DayPart part);

// The control index of a row's labels. The weekday (Label3) and amount (Label4) arrays are
// indexed by the day; the number (Label2) and unit (Label5) arrays by day - 1 on the left
// and by 48 - day on the right, except that the day numbers of days 17 and 18 trade
// places (Label2 30 for day 17, Label2 31 for day 18).
int day_part_index(int day, DayPart part);
const char* day_part_array(DayPart part);  // "Label2" .. "Label5"

// "вс" for 1 (Sunday) to "сб" for 7 (Saturday).
QString weekday_abbreviation(int weekday);

}  // namespace movira::ui
