#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace movira::ui {

// Layouts are written in twips: 1440 to the inch, 15 to a pixel at 96 dots per inch.
int twips_to_pixels(int twips);
QRect twips_rect(int left, int top, int width, int height);

// Tahoma 8.25 pt for the windows, Verdana 8.25 pt for their controls. Free stand-ins are
// registered by register_fonts() where fontconfig does not find them by itself: once, when the
// first window is made, so that a hidden start does not start fontconfig.
void register_fonts();
QFont window_font();
QFont control_font();

// Fixed size from the client area in twips, a close button only, the window font, centred on
// the screen. Dialogs stay off the taskbar as their owner's transients; the main window, a
// tool window, because desktops leave those out.
void make_fixed_window(QWidget& window, int client_width_twips, int client_height_twips,
                       Qt::WindowType type = Qt::Dialog);

}  // namespace movira::ui
