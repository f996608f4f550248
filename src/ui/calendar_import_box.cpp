#include "ui/calendar_import_box.h"

#include <QMessageBox>
#include <QWidget>

#include "core/calendar_import.h"

namespace movira::ui {

const storage::CalendarText* import_and_tell(
    QWidget& parent, core::MeterState& state,
    const std::variant<storage::CalendarText, std::string>& calendar, const QString& source) {
    const QString title = parent.window()->windowTitle();
    if (const auto* refusal = std::get_if<std::string>(&calendar)) {
        QMessageBox::warning(&parent, title,
                             QStringLiteral("%1 — не календарь: %2. Ничего не изменено.")
                                 .arg(source, QString::fromStdString(*refusal)));
        return nullptr;
    }
    const storage::CalendarText& days = std::get<storage::CalendarText>(calendar);
    const auto added = core::import_calendar(state, days);
    if (!added) {
        QMessageBox::critical(&parent, title,
                              QStringLiteral("Не удалось записать %1/tariffs.ini. Файл остался "
                                             "прежним, и в силе прежние даты.")
                                  .arg(QString::fromStdString(state.files.folder)));
        return nullptr;
    }
    QString told = QString::fromStdString(core::added_text(*added)) + u'.';
    if (added->days_off + added->work_days > 0)
        told = QStringLiteral("В tariffs.ini добавлено — %1").arg(told);
    QMessageBox::information(&parent, title, told);
    return &days;
}

}  // namespace movira::ui
