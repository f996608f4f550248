#pragma once

#include <QMenu>

#include <functional>

namespace movira::ui {

// The context menu of the notification-area icon, in three groups: the windows, the
// program's place on the desktop, and "Выход". Items are added to the end of their group,
// so each window brings its own item.
class TrayMenu final : public QMenu {
    Q_OBJECT

public:
    explicit TrayMenu(QWidget* parent = nullptr);

    // An item that opens a window or acts on one, once the press has returned.
    QAction* add_window_item(const QString& text, std::function<void()> handler);
    // A checkable item; toggled(bool) says what the user chose.
    QAction* add_desktop_item(const QString& text);
    // The last item; there is one.
    QAction* set_exit_item(std::function<void()> handler);

private:
    QAction* add_item_before(QAction* before, const QString& text);

    QAction* windows_end_;
    QAction* desktop_end_;
};

}  // namespace movira::ui
