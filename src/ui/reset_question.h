#pragma once

#include <functional>

class QWidget;

namespace movira::ui {

// Asks over `window` whether to zero today's and the month's amounts; `reset` runs only on
// "Обнулить". The question is window-modal and opened without waiting for it, so that the
// double click, or an assistive tool's action, returns at once.
void ask_reset(QWidget& window, std::function<void()> reset);

}  // namespace movira::ui
