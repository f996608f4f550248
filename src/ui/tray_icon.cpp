#include "ui/tray_icon.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

#include "platform/text_chars.h"

namespace movira::ui {

std::array<char, 64> tip_field(std::string_view tip) {
    std::array<char, 64> field{};
    const std::size_t room = field.size() - 1;
    std::size_t end = 0;
    std::size_t characters = 0;
    while (end < tip.size() && characters < 63) {
        std::size_t next = end + 1;
        while (next < tip.size() && platform::is_utf8_continuation(tip[next])) ++next;
        if (next > room) break;
        end = next;
        ++characters;
    }
    std::copy_n(tip.begin(), end, field.begin());
    return field;
}

TrayIcon::TrayIcon() { connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::icon_event); }

void TrayIcon::tray_add(QWidget& window, const QIcon& icon, std::string_view tip) {
    record_.cbSize = notify_icon_data_size;
    record_.uFlags = nif_message + nif_icon + nif_tip;
    record_.uCallbackMessage = wm_rbuttondown;
    record_.hIcon = icon;
    record_.szTip = tip_field(tip);

    icon_.setIcon(record_.hIcon);
    icon_.setToolTip(QString::fromUtf8(record_.szTip.data()));
    icon_.show();
    // After the icon's request to the tray: a hidden window's handle makes its X window, a
    // millisecond the tray need not wait for.
    record_.hWnd = static_cast<std::uintptr_t>(window.winId());
    record_.uID = record_.hWnd;
}

void TrayIcon::show_tip(const QString& tip) { icon_.setToolTip(tip); }

void TrayIcon::set_menu(QMenu& menu) { icon_.setContextMenu(&menu); }

void TrayIcon::show_icon(const QIcon& icon) { icon_.setIcon(icon); }

void TrayIcon::tray_remove() {
    record_.cbSize = notify_icon_data_size;
    icon_.hide();
}

void TrayIcon::icon_event(QSystemTrayIcon::ActivationReason reason) {
    // Desktops that speak the StatusNotifierItem protocol report each click of the left
    // button alone: two of them within the double-click time are a double click.
    const bool second_click = reason == QSystemTrayIcon::Trigger && last_single_click_.isValid() &&
                              last_single_click_.elapsed() <= QApplication::doubleClickInterval();
    if (reason == QSystemTrayIcon::DoubleClick || second_click) {
        last_single_click_.invalidate();
        emit double_clicked();
    } else if (reason == QSystemTrayIcon::Trigger) {
        last_single_click_.start();
    }
}

}  // namespace movira::ui
