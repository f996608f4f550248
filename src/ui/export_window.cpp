#include "ui/export_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <chrono>
#include <optional>
#include <set>

#include "core/archive_export.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

namespace {

// The years the archive holds a day of, latest first.
QStringList archive_years(const core::ArchiveDays& archive) {
    std::set<int, std::greater<>> years;
    for (const core::ArchiveDay& day : archive.days) {
        years.insert(static_cast<int>(std::chrono::year_month_day(day.date).year()));
    }
    QStringList texts;
    for (int year : years) texts << QString::number(year);
    return texts;
}

QString outcome_text(const core::ArchiveExport& result, const QString& path) {
    if (!result.written) return QStringLiteral("Не удалось записать файл %1.").arg(path);
    QString text = QStringLiteral("Записано дней: %1.").arg(result.days);
    if (result.skipped > 0) {
        text += QStringLiteral("\nПропущено записей, в которых нет настоящей даты: %1.")
                    .arg(result.skipped);
    }
    return text;
}

}  // namespace

ExportWindow::ExportWindow(core::MeterFiles files, ChoosePath choose_path, QWidget* parent)
    : QDialog(parent), files_(std::move(files)), choose_path_(std::move(choose_path)) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Экспорт архива"));
    make_fixed_window(*this, 4575, 1455);

    add_label(*this, {QStringLiteral("Label1"),
                      QStringLiteral("Выгрузить:"),
                      {120, 270, 1095, 255},
                      Qt::AlignRight,
                      navy});
    range_list_ = add_control<QComboBox>(*this, QStringLiteral("Combo1"), {1320, 240, 3135, 315});
    range_list_->addItem(QStringLiteral("Весь архив"));
    range_list_->addItems(archive_years(core::read_archive(files_)));

    QPushButton* save = add_button(*this, QStringLiteral("Command1"), QStringLiteral("Сохранить…"),
                                   {1440, 960, 1455, 375}, EnterKey::presses_focused_button);
    QPushButton* cancel = add_button(*this, QStringLiteral("Command2"), QStringLiteral("Отмена"),
                                     {3000, 960, 1455, 375}, EnterKey::presses_focused_button);
    range_list_->setAccessibleName(QStringLiteral("Что выгрузить: весь архив или один год"));
    save->setAccessibleName(QStringLiteral("Сохранить выбранное в файл CSV"));
    cancel->setAccessibleName(QStringLiteral("Отмена: ничего не выгружать"));
    connect(save, &QPushButton::clicked, this, &ExportWindow::save_chosen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    save->setFocus();
}

QString ExportWindow::ask_save_path(QWidget& parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(&parent, QStringLiteral("Экспорт архива"),
                                        QDir::home().filePath(suggested),
                                        QStringLiteral("Таблица CSV (*.csv)"));
}

void ExportWindow::save_chosen() {
    const bool whole = range_list_->currentIndex() == 0;
    const QString suggested =
        whole ? QStringLiteral("movira-archive.csv")
              : QStringLiteral("movira-archive-%1.csv").arg(range_list_->currentText());
    const QString path = choose_path_(*this, suggested);
    if (path.isEmpty()) return;
    std::optional<std::chrono::year> only_year;
    if (!whole) only_year = std::chrono::year(range_list_->currentText().toInt());
    const core::ArchiveExport result = core::export_archive(files_, path.toStdString(), only_year);
    QMessageBox message(result.written ? QMessageBox::Information : QMessageBox::Warning,
                        windowTitle(), outcome_text(result, path), QMessageBox::Ok, this);
    message.setObjectName(QStringLiteral("ExportOutcome"));
    message.exec();
    if (result.written) accept();
}

}  // namespace movira::ui
