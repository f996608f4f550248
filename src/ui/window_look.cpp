#include "ui/window_look.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <string>
#include <utility>

#include "platform/font_files.h"

namespace movira::ui {

int twips_to_pixels(int twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QRect twips_rect(int left, int top, int width, int height) {
    return {twips_to_pixels(left), twips_to_pixels(top), twips_to_pixels(width),
            twips_to_pixels(height)};
}

void register_fonts() {
    static bool registered = false;
    if (std::exchange(registered, true)) return;
    for (const std::string& file : platform::tahoma_font_files())
        QFontDatabase::addApplicationFont(QFile::decodeName(QByteArray::fromStdString(file)));
    // DejaVu Sans descends from Verdana's metrics; let the name Verdana find it.
    QFont::insertSubstitution("Verdana", "DejaVu Sans");
}

// The client area is centred: the frame is unknown until the desktop draws it. Placing the
// window explicitly also keeps Qt from centring a dialog over its owner instead.
static void centre_on_screen(QWidget& window) {
    const QWidget* owner = window.parentWidget();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect placed(QPoint(), window.size());
    placed.moveCenter(screen->availableGeometry().center());
    window.setGeometry(placed);
}

static QFont font_named(const char* family) {
    QFont font(family);
    font.setPointSizeF(8.25);
    return font;
}

QFont window_font() { return font_named("Tahoma"); }

QFont control_font() { return font_named("Verdana"); }

void make_fixed_window(QWidget& window, int client_width_twips, int client_height_twips,
                       Qt::WindowType type) {
    register_fonts();
    // The flags first: setting them later would forget the place given below.
    window.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    window.setFixedSize(twips_to_pixels(client_width_twips), twips_to_pixels(client_height_twips));
    window.setFont(window_font());
    centre_on_screen(window);
}

}  // namespace movira::ui
