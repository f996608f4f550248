#pragma once

class QWidget;

namespace movira::ui {

// Puts a window in the middle of the screen it opens on (its parent's, else the primary).
void centre_on_screen(QWidget& window);

}  // namespace movira::ui
