#pragma once

#include <QIcon>

namespace movira::ui {

// The program's own icon, for its windows and the notification area.
QIcon program_icon();

}  // namespace movira::ui
