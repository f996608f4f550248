#include "ui/limit_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "storage/number_text.h"
#include "storage/read_rules.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

LimitWindow::LimitWindow(float month_limit, int bill_day, char decimal_separator, Take take,
                         const std::string& folder, QWidget* parent)
    : QDialog(parent), take_(std::move(take)), folder_(QString::fromStdString(folder)) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Предел счёта"));
    make_fixed_window(*this, 5415, 2475);

    QGroupBox& frame = *add_control<QGroupBox>(
        *this, QStringLiteral("Frame1"), {120, 120, 5175, 1695}, QStringLiteral("Счёт за месяц:"));
    add_label(frame, {QStringLiteral("Label1"),
                      QStringLiteral("Предел, р.:"),
                      {240, 360, 3015, 255},
                      Qt::AlignRight});
    limit_box_ = add_text_box(frame, QStringLiteral("Text1"), {3360, 345, 1575, 285});
    limit_box_->setText(
        QString::fromStdString(storage::single_to_text(month_limit, decimal_separator)));
    add_label(frame, {QStringLiteral("Label2"),
                      QStringLiteral("Счёт начинается в день:"),
                      {240, 780, 3015, 255},
                      Qt::AlignRight});
    day_list_ = add_control<QComboBox>(frame, QStringLiteral("Combo1"), {3360, 750, 855, 315});
    for (int day = 1; day <= 31; ++day) day_list_->addItem(QString::number(day));
    day_list_->setCurrentIndex(std::clamp(bill_day, 1, 31) - 1);
    QLabel* hint = add_label(frame, {QStringLiteral("Label3"),
                                     QStringLiteral("0 — без предела. Уведомления при 80 % и "
                                                    "100 %, по одному за период."),
                                     {240, 1170, 4695, 435},
                                     Qt::AlignLeft,
                                     navy});
    hint->setWordWrap(true);

    QPushButton* ok = add_button(*this, QStringLiteral("Command1"), QStringLiteral("ОК"),
                                 {2280, 1980, 1455, 375}, EnterKey::presses_focused_button);
    QPushButton* cancel = add_button(*this, QStringLiteral("Command2"), QStringLiteral("Отмена"),
                                     {3840, 1980, 1455, 375}, EnterKey::presses_focused_button);
    limit_box_->setAccessibleName(QStringLiteral("Предел счёта за месяц, рублей; 0 — без предела"));
    day_list_->setAccessibleName(QStringLiteral("День месяца, с которого начинается счёт"));
    ok->setAccessibleName(QStringLiteral("ОК: записать предел и день счёта"));
    cancel->setAccessibleName(QStringLiteral("Отмена: ничего не менять"));
    connect(ok, &QPushButton::clicked, this, &LimitWindow::take_values);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    limit_box_->setFocus();
}

void LimitWindow::take_values() {
    // The amount rule, as the file is read: "1 500,50" is 1500.5; what is no number is 0.
    const float limit = storage::read_amount(limit_box_->text().toStdString());
    if (!take_(std::max(limit, 0.0f), day_list_->currentIndex() + 1)) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Не удалось записать %1/tariffs.ini. Файл остался "
                                             "прежним, и в силе прежние предел и день счёта.")
                                  .arg(folder_));
        return;
    }
    accept();
}

}  // namespace movira::ui
