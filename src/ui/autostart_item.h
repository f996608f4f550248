#pragma once

#include <QObject>

#include <string>

class QAction;

namespace movira::ui {

class TrayMenu;

// "Запускать при входе в систему": checked while the autostart entry exists; choosing it
// writes or removes the entry. A failed change is told in a message box.
class AutostartItem final : public QObject {
    Q_OBJECT

public:
    // entry_path: where the desktop looks for the entry; command: the Exec command.
    AutostartItem(TrayMenu& menu, std::string entry_path, std::string command);

    QAction& action() { return *action_; }

private:
    void show_state();
    void choose(bool wanted);

    const std::string entry_path_;
    const std::string command_;
    QAction* action_;
};

}  // namespace movira::ui
