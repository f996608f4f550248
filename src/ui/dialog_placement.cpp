#include "ui/dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace movira::ui {

void centre_on_screen(QWidget& window) {
    const QWidget* parent = window.parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The client area is centred: the frame is unknown until the desktop draws it. Placing
    // the window explicitly also keeps Qt from centring a dialog over its parent instead.
    QRect placed(QPoint(), window.size());
    placed.moveCenter(screen->availableGeometry().center());
    window.setGeometry(placed);
}

}  // namespace movira::ui
