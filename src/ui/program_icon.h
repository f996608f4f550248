#pragma once

#include <QIcon>

namespace movira::ui {

// The program's own icon, for its windows and the notification area.
QIcon program_icon();
// The same with a red mark in its lower right corner: the bill is over its limit.
QIcon over_limit_icon();

}  // namespace movira::ui
