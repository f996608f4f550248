/*
 * Works out where each label of a day row sits and which control array and index it has. Place and
 * index both split the month at day 16 through one helper, so a row's position and its labels'
 * indexes agree on the column. Nothing here keeps state.
 */
#include "ui/day_rows.h"

#include <array>

namespace movira::ui {

namespace {

struct PartColumns {
    int left_column;   // left of the part in the column of days 1 to 16
    int right_column;  // left of the part in the column of days 17 to 31
    int width;
};

// Every right edge is its left one plus 2760 twips, which keeps both columns alike.
PartColumns columns_of(DayPart part) {
    switch (part) {
        case DayPart::number:
            return {240, 3000, 255};
        case DayPart::weekday:
            return {600, 3360, 375};
        case DayPart::amount:
            return {960, 3720, 735};
        case DayPart::unit:
            return {1800, 4560, 255};
    }
    return {};
}

bool in_left_column(int day) { return day <= 16; }

}  // namespace

// Rows are 240 twips apart and each column restarts at 1320: day 16 gives 1320 + 240 * 15 = 4920,
// day 17 gives 1320 again.
TwipsPlace day_part_place(int day, DayPart part) {
    const PartColumns columns = columns_of(part);
    const bool left = in_left_column(day);
    const int top = 1320 + 240 * (left ? day - 1 : day - 17);
    return {left ? columns.left_column : columns.right_column, top, columns.width, 255};
}

// On the right the index falls as the day rises: day 19 gives 29, day 31 gives 17. Index 16 is
// never returned for number or unit.
int day_part_index(int day, DayPart part) {
    if (part == DayPart::weekday || part == DayPart::amount) return day;
    if (in_left_column(day)) return day - 1;
    if (part == DayPart::number && day == 17) return 30;
    if (part == DayPart::number && day == 18) return 31;
    return 48 - day;
}

const char* day_part_array(DayPart part) {
    switch (part) {
        case DayPart::number:
            return "Label2";
        case DayPart::weekday:
            return "Label3";
        case DayPart::amount:
            return "Label4";
        case DayPart::unit:
            return "Label5";
    }
    return "";
}

// A weekday outside 1 to 7 gives an empty string.
QString weekday_abbreviation(int weekday) {
    static const std::array<const char*, 7> names = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
    if (weekday < 1 || weekday > 7) return {};
    return QString::fromUtf8(names[static_cast<std::size_t>(weekday - 1)]);
}

}  // namespace movira::ui
