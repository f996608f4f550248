#include "ui/autostart_item.h"

#include <QAction>
#include <QMessageBox>

#include "platform/autostart_entry.h"
#include "storage/autostart_entry_file.h"
#include "ui/tray_menu.h"

namespace movira::ui {

AutostartItem::AutostartItem(TrayMenu& menu, std::string entry_path, std::string command)
    : QObject(&menu),
      entry_path_(std::move(entry_path)),
      command_(std::move(command)),
      action_(menu.add_desktop_item(QStringLiteral("Запускать при входе в систему"))) {
    // Without a home folder there is no place for the entry.
    action_->setEnabled(!entry_path_.empty());
    show_state();
    // The entry may be removed or made by hand, or by another copy, while the program runs.
    connect(&menu, &QMenu::aboutToShow, this, &AutostartItem::show_state);
    connect(action_, &QAction::triggered, this, &AutostartItem::choose);
}

void AutostartItem::show_state() {
    action_->setChecked(storage::autostart_entry_exists(entry_path_));
}

void AutostartItem::choose(bool wanted) {
    const bool done = wanted ? storage::write_autostart_entry(
                                   entry_path_, platform::autostart_entry_text(command_))
                             : storage::remove_autostart_entry(entry_path_);
    show_state();
    if (done) return;
    const QString where = QString::fromStdString(entry_path_);
    const QString told = wanted ? QStringLiteral("Не удалось записать файл автозапуска:\n%1")
                                : QStringLiteral("Не удалось удалить файл автозапуска:\n%1");
    QMessageBox::warning(nullptr, QStringLiteral("Мовира"), told.arg(where));
}

}  // namespace movira::ui
