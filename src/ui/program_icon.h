#pragma once

#include <QIcon>

#include "core/bill_status.h"

namespace movira::ui {

// The program's icon as drawn into it: ready at once, without asking the icon theme.
QIcon drawn_program_icon();
// An installed icon theme's copy of the program's icon, by whose name a tray host can draw it
// itself; a null icon where the theme has none. The first call reads the theme's index and
// looks through its folders, some milliseconds, so the start shows the drawn icon first.
QIcon themed_program_icon();
// `icon` for a window: the same pictures, listing only the sizes a window's icon is drawn at.
QIcon window_icon(const QIcon& icon);
// How far into its limit the bill is, as the icon's mark shows it.
enum class LimitMark { none, near, over };
LimitMark limit_mark(const core::BillStatus& status);
// `plain` with a mark in its lower right corner: amber from 80 % of the limit, red once it
// is spent; `plain` itself without a mark.
QIcon marked_icon(const QIcon& plain, LimitMark level);

}  // namespace movira::ui
