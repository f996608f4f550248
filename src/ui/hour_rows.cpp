/*
 * Derives the captions and places of the hour rows from the hour alone, without any state.
 * Division by 12 picks the column and the remainder picks the row, and the places are built from
 * those two. Hours are expected to be 0 to 23; nothing here checks the range.
 */
#include "ui/hour_rows.h"

namespace movira::ui {

static constexpr int column_width = 3480;
static constexpr int caption_height = 255;

int hour_column(int hour) { return hour / 12; }

int hour_row(int hour) { return hour % 12; }

// Hours 2 and 14 share row 2 and so both give "Label3"; hour_column tells them apart.
QString hour_range_array(int hour) { return QStringLiteral("Label%1").arg(hour_row(hour) + 1); }

QString hour_range_caption(int hour) {
    return QStringLiteral("%1:00 - %2:00").arg(hour).arg((hour + 1) % 24);
}

QString start_hour_caption(int hour) { return QStringLiteral("%1:00").arg(hour); }

// Rows are 360 apart, which leaves 75 below a rate box of height 285. Hour 14 is in row 2, at 840
// + 720 = 1560.
static int row_top(int hour) { return 840 + 360 * hour_row(hour); }

static int column_left(int left, int hour) { return left + column_width * hour_column(hour); }

TwipsPlace hour_range_place(int hour) {
    // The first range, "0:00 - 1:00", has the narrower place.
    return {column_left(240, hour), row_top(hour), hour == 0 ? 1095 : 1215, caption_height};
}

TwipsPlace start_hour_place(int hour) {
    return {column_left(240, hour), row_top(hour), 1215, caption_height};
}

TwipsPlace rate_box_place(int hour) { return {column_left(1560, hour), row_top(hour), 855, 285}; }

TwipsPlace rate_unit_place(int hour) {
    return {column_left(2520, hour), row_top(hour), 735, caption_height};
}

}  // namespace movira::ui
