#pragma once

#include <QIcon>

namespace movira::ui {

// The program's icon as drawn into it: ready at once, without asking the icon theme.
QIcon drawn_program_icon();
// An installed icon theme's copy of the program's icon, by whose name a tray host can draw it
// itself; a null icon where the theme has none. The first call reads the theme's index and
// looks through its folders, some milliseconds, so the start shows the drawn icon first.
QIcon themed_program_icon();
// `icon` for a window: the same pictures, listing only the sizes a window's icon is drawn at.
QIcon window_icon(const QIcon& icon);
// `plain` with a red mark in its lower right corner: the bill is over its limit.
QIcon over_limit_icon(const QIcon& plain);

}  // namespace movira::ui
