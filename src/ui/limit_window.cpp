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

LimitWindow::LimitWindow(float month_limit, int bill_day, char decimal_separator, TakeMoney take,
                         const std::string& folder, const core::BillStatus& status, QWidget* parent)
    : LimitWindow(
          core::BillSettings{month_limit, bill_day, 0}, decimal_separator,
          [take = std::move(take)](const core::BillSettings& bill) {
              return take(bill.month_limit, bill.bill_day);
          },
          folder, status, parent) {}

LimitWindow::LimitWindow(const core::BillSettings& bill, char decimal_separator, Take take,
                         const std::string& folder, const core::BillStatus& status, QWidget* parent)
    : QDialog(parent),
      bill_(bill),
      take_(std::move(take)),
      folder_(QString::fromStdString(folder)) {
    const float month_limit = bill.month_limit;
    const int bill_day = bill.bill_day;
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Предел счёта"));
    // The traffic row below the first two, and the bill's lines under the buttons: the window
    // grew by them, nothing above them moved.
    constexpr int row = 420;
    make_fixed_window(*this, 5415, 3375 + row);

    QGroupBox& frame =
        *add_control<QGroupBox>(*this, QStringLiteral("Frame1"), {120, 120, 5175, 1695 + row},
                                QStringLiteral("Счёт за месяц:"));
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
    add_label(frame, {QStringLiteral("Label5"),
                      QStringLiteral("Предел трафика, МБ:"),
                      {240, 1200, 3015, 255},
                      Qt::AlignRight});
    traffic_box_ = add_text_box(frame, QStringLiteral("Text2"), {3360, 1185, 1575, 285});
    traffic_box_->fill(
        QString::fromStdString(storage::single_to_text(bill.traffic_limit_mb, decimal_separator)));
    connect(traffic_box_, &ValueBox::checked, this, &LimitWindow::show_refusal);
    connect(traffic_box_, &ValueBox::key_held_back, this, &LimitWindow::show_refusal);
    QLabel* hint = add_label(frame, {QStringLiteral("Label3"),
                                     QStringLiteral("0 — без предела. Уведомления при 80 % и "
                                                    "100 %, по одному за период."),
                                     {240, 1170 + row, 4695, 435},
                                     Qt::AlignLeft,
                                     navy});
    hint->setWordWrap(true);
    refusal_line_ = add_label(*this, {QStringLiteral("Label4"),
                                      QString(),
                                      {240, 1875 + row, 5055, 390},
                                      Qt::AlignLeft,
                                      QColor(128, 0, 0)});
    refusal_line_->setWordWrap(true);

    QPushButton* ok = add_button(*this, QStringLiteral("Command1"), QStringLiteral("ОК"),
                                 {2280, 2340 + row, 1455, 375}, EnterKey::is_default);
    QPushButton* cancel =
        add_button(*this, QStringLiteral("Command2"), QStringLiteral("Отмена"),
                   {3840, 2340 + row, 1455, 375}, EnterKey::presses_focused_button);
    const QString pace = pace_line(status);
    QLabel* bill_line = add_label(
        *this, {QStringLiteral("Label6"),
                forecast_line(status) + (pace.isEmpty() ? QString() : QLatin1Char('\n') + pace),
                {240, 2835 + row, 5055, 435},
                Qt::AlignLeft,
                pace_warns(status) || status.over_limit() ? QColor(160, 0, 0) : QColor()});
    bill_line->setWordWrap(true);
    limit_box_->setAccessibleName(QStringLiteral("Предел счёта за месяц, рублей; 0 — без предела"));
    traffic_box_->setAccessibleName(
        QStringLiteral("Предел трафика за период, мегабайт; 0 — без предела"));
    day_list_->setAccessibleName(QStringLiteral("День месяца, с которого начинается счёт"));
    ok->setAccessibleName(QStringLiteral("ОК: записать предел и день счёта"));
    cancel->setAccessibleName(QStringLiteral("Отмена: ничего не менять"));
    connect(ok, &QPushButton::clicked, this, &LimitWindow::take_values);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    limit_box_->setFocus();
}

void LimitWindow::take_values() {
    if (limit_box_->fault() != core::ValueFault::none ||
        traffic_box_->fault() != core::ValueFault::none) {
        show_refusal();
        return;
    }
    // A limit left as the window showed it stays exactly what it was.
    const float limit = limit_box_->edited() ? limit_box_->reading().value : bill_.month_limit;
    const float traffic =
        traffic_box_->edited() ? traffic_box_->reading().value : bill_.traffic_limit_mb;
    if (!take_({std::max(limit, 0.0f), day_list_->currentIndex() + 1, std::max(traffic, 0.0f)})) {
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
    const core::ValueFault traffic_fault = traffic_box_->fault();
    if (fault != core::ValueFault::none)
        refusal_line_->setText(refusal_line({{QStringLiteral("предел"), fault}}));
    else if (traffic_fault != core::ValueFault::none)
        refusal_line_->setText(refusal_line({{QStringLiteral("предел трафика"), traffic_fault}}));
    else if (limit_box_->key_refused())
        refusal_line_->setText(typing_hint(QStringLiteral("Предел")));
    else if (traffic_box_->key_refused())
        refusal_line_->setText(typing_hint(QStringLiteral("Предел трафика")));
    else refusal_line_->clear();
}

}  // namespace movira::ui
