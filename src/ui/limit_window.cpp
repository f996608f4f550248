#include "ui/limit_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "storage/number_text.h"
#include "ui/bill_tip.h"
#include "ui/twips_controls.h"
#include "ui/value_box.h"
#include "ui/value_refusal.h"
#include "ui/window_look.h"

namespace movira::ui {

LimitWindow::LimitWindow(float month_limit, int bill_day, char decimal_separator, Take take,
                         const std::string& folder, const core::BillStatus& bill, QWidget* parent)
    : QDialog(parent),
      month_limit_(month_limit),
      take_(std::move(take)),
      folder_(QString::fromStdString(folder)) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Предел счёта"));
    // 540 twips taller than the settings alone, for the bill's lines under the buttons.
    make_fixed_window(*this, 5415, 3375);

    QGroupBox& frame = *add_control<QGroupBox>(
        *this, QStringLiteral("Frame1"), {120, 120, 5175, 1695}, QStringLiteral("Счёт за месяц:"));
    add_label(frame, {QStringLiteral("Label1"),
                      QStringLiteral("Предел, р.:"),
                      {240, 360, 3015, 255},
                      Qt::AlignRight});
    limit_box_ = add_text_box(frame, QStringLiteral("Text1"), {3360, 345, 1575, 285});
    limit_box_->fill(
        QString::fromStdString(storage::single_to_text(month_limit, decimal_separator)));
    connect(limit_box_, &ValueBox::checked, this, &LimitWindow::show_refusal);
    connect(limit_box_, &ValueBox::key_held_back, this, &LimitWindow::show_refusal);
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
    refusal_line_ = add_label(*this, {QStringLiteral("Label4"),
                                      QString(),
                                      {240, 1875, 5055, 390},
                                      Qt::AlignLeft,
                                      QColor(128, 0, 0)});
    refusal_line_->setWordWrap(true);

    QPushButton* ok = add_button(*this, QStringLiteral("Command1"), QStringLiteral("ОК"),
                                 {2280, 2340, 1455, 375}, EnterKey::is_default);
    QPushButton* cancel = add_button(*this, QStringLiteral("Command2"), QStringLiteral("Отмена"),
                                     {3840, 2340, 1455, 375}, EnterKey::presses_focused_button);
    const QString pace = pace_line(bill);
    QLabel* bill_line = add_label(
        *this, {QStringLiteral("Label5"),
                forecast_line(bill) + (pace.isEmpty() ? QString() : QLatin1Char('\n') + pace),
                {240, 2835, 5055, 435},
                Qt::AlignLeft,
                pace_warns(bill) || bill.over_limit() ? QColor(160, 0, 0) : QColor()});
    bill_line->setWordWrap(true);
    limit_box_->setAccessibleName(QStringLiteral("Предел счёта за месяц, рублей; 0 — без предела"));
    day_list_->setAccessibleName(QStringLiteral("День месяца, с которого начинается счёт"));
    ok->setAccessibleName(QStringLiteral("ОК: записать предел и день счёта"));
    cancel->setAccessibleName(QStringLiteral("Отмена: ничего не менять"));
    connect(ok, &QPushButton::clicked, this, &LimitWindow::take_values);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    limit_box_->setFocus();
}

void LimitWindow::take_values() {
    if (limit_box_->fault() != core::ValueFault::none) {
        show_refusal();
        return;
    }
    // A limit left as the window showed it stays exactly what it was.
    const float limit = limit_box_->edited() ? limit_box_->reading().value : month_limit_;
    if (!take_(std::max(limit, 0.0f), day_list_->currentIndex() + 1)) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Не удалось записать %1/tariffs.ini. Файл остался "
                                             "прежним, и в силе прежние предел и день счёта.")
                                  .arg(folder_));
        return;
    }
    accept();
}

void LimitWindow::show_refusal() {
    const core::ValueFault fault = limit_box_->fault();
    if (fault != core::ValueFault::none)
        refusal_line_->setText(refusal_line({{QStringLiteral("предел"), fault}}));
    else if (limit_box_->key_refused())
        refusal_line_->setText(typing_hint(QStringLiteral("Предел")));
    else refusal_line_->clear();
}

}  // namespace movira::ui
