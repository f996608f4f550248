#include "ui/tray_menu.h"

#include "ui/window_look.h"

namespace movira::ui {

TrayMenu::TrayMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("TrayMenu"));
    // Named when it first opens: the first accessible name of the process starts Qt's
    // accessibility (the bridge to the session bus, the plugin search), ~0.7 ms that a hidden
    // start spent before its icon went to the tray.
    connect(
        this, &QMenu::aboutToShow, this,
        [this] { setAccessibleName(QStringLiteral("Меню Мовиры")); }, Qt::SingleShotConnection);
    setFont(control_font());
    windows_end_ = addSeparator();
    desktop_end_ = addSeparator();
}

QAction* TrayMenu::add_item_before(QAction* before, const QString& text) {
    auto* item = new QAction(text, this);
    insertAction(before, item);
    return item;
}

QAction* TrayMenu::add_window_item(const QString& text, std::function<void()> handler) {
    QAction* item = add_item_before(windows_end_, text);
    // Queued: the press returns at once (an assistive tool's call among them), and the modal
    // window opens after it.
    connect(
        item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); },
        Qt::QueuedConnection);
    return item;
}

QAction* TrayMenu::add_desktop_item(const QString& text) {
    QAction* item = add_item_before(desktop_end_, text);
    item->setCheckable(true);
    return item;
}

QAction* TrayMenu::set_exit_item(std::function<void()> handler) {
    QAction* item = addAction(QStringLiteral("Выход"));
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return item;
}

}  // namespace movira::ui
