#include "ui/settings_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "core/meter_files.h"
#include "storage/number_text.h"
#include "storage/read_rules.h"
#include "ui/hour_rows.h"
#include "ui/link_label.h"
#include "ui/rate_check.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

SettingsWindow::SettingsWindow(core::MeterState& state, QWidget* parent, OpenNumbers open_numbers)
    : SettingsWindow(
          state.main_tariff.values,
          [this, &state](const core::TariffValues& values) {
              if (core::change_main_tariff(state, values)) return true;
              QMessageBox::critical(this, windowTitle(),
                                    QStringLiteral("Не удалось записать %1/tariffs.ini. Файл "
                                                   "остался прежним, и в силе прежние тарифы.")
                                        .arg(QString::fromStdString(state.files.folder)));
              return false;
          },
          state.files.decimal_separator, parent) {
    if (!open_numbers) return;
    // Left of "ОК", where no control of the window stands.
    LinkLabel* link = add_link(*this, {QStringLiteral("Label22"),
                                       QStringLiteral("[ Номера и праздники ]"),
                                       {240, 6570, 2415, 195}});
    link->setAccessibleName(QStringLiteral("Номера и праздники"));
    connect(link, &LinkLabel::clicked, this,
            [this, open = std::move(open_numbers)] { open(*this); });
}

SettingsWindow::SettingsWindow(const core::TariffValues& start, Take take, char decimal_separator,
                               QWidget* parent)
    : QDialog(parent),
      start_(start),
      take_(std::move(take)),
      decimal_separator_(decimal_separator) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Настройка"));
    make_fixed_window(*this, 7095, 6975);
    build_frame();
    QPushButton* ok = add_button(*this, QStringLiteral("Command1"), QStringLiteral("ОК"),
                                 {3960, 6480, 1455, 375}, EnterKey::presses_nothing);
    QPushButton* cancel = add_button(*this, QStringLiteral("Command2"), QStringLiteral("Отмена"),
                                     {5520, 6480, 1455, 375}, EnterKey::presses_nothing);
    ok->setAccessibleName(QStringLiteral("ОК: принять тарифы"));
    cancel->setAccessibleName(QStringLiteral("Отмена: ничего не менять"));
    // Esc, the close box and "Отмена" all end in reject(): nothing is taken.
    connect(ok, &QPushButton::clicked, this, &SettingsWindow::take_values);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    fill_boxes();
}

void SettingsWindow::build_frame() {
    QGroupBox& frame =
        *add_control<QGroupBox>(*this, QStringLiteral("Frame1"), {120, 120, 6855, 6255},
                                QStringLiteral("Настройка тарификации:"));
    // Made first, so that Tab meets the top row from the left: fee, minimum, then the table.
    build_call_row(frame);
    table_list_ = add_control<QComboBox>(frame, QStringLiteral("Combo1"), {3720, 240, 2775, 315});
    table_list_->addItems({QStringLiteral("Рабочие дни"), QStringLiteral("Выходные дни")});
    connect(table_list_, &QComboBox::currentIndexChanged, this, &SettingsWindow::show_chosen_table);

    for (int h = 0; h < 24; ++h) {
        QLabel* range =
            add_label(frame, {control_name(qPrintable(hour_range_array(h)), hour_column(h)),
                              hour_range_caption(h), hour_range_place(h)});
        range->setAutoFillBackground(true);
        // The navy start hour lies over the beginning of the range caption.
        add_label(frame, {control_name("Label18", h), start_hour_caption(h), start_hour_place(h),
                          Qt::AlignLeft, navy});
        rate_boxes_[h] = add_text_box(frame, control_name("Text1", h), rate_box_place(h));
        // Whatever puts a text into the box reaches the copy: typing, pasting, undoing, an
        // assistive tool or voice control setting it through the accessibility interface.
        // Only the window's own filling does not: it leaves the exact value there, which
        // an exponent text like 1E-05 would not survive through check.
        connect(rate_boxes_[h], &QLineEdit::textChanged, this, [this, h] {
            if (!filling_) take_rate(h);
        });
        rate_boxes_[h]->add_context_action(QStringLiteral("Скопировать на следующие часы до 23:00"),
                                           [this, h] { copy_rate(h, h + 1, 23); });
        rate_boxes_[h]->add_context_action(QStringLiteral("Скопировать на все часы"),
                                           [this, h] { copy_rate(h, 0, 23); });
        add_label(frame, {control_name("Label13", h), QStringLiteral("р/мин"), rate_unit_place(h)});
    }

    add_label(frame, {QStringLiteral("Label15"),
                      QStringLiteral("Процент от начисленной суммы:"),
                      {1440, 5400, 3375, 255},
                      Qt::AlignRight});
    percent_box_ = add_text_box(frame, QStringLiteral("Text2"), {5040, 5400, 855, 285});
    add_label(frame, {QStringLiteral("Label14"), QStringLiteral("%"), {6000, 5400, 255, 255}});
    add_label(frame, {QStringLiteral("Label17"),
                      QStringLiteral("Тариф за местную телефонную сеть:"),
                      {1440, 5760, 3375, 255},
                      Qt::AlignRight});
    local_rate_box_ = add_text_box(frame, QStringLiteral("Text3"), {5040, 5760, 855, 285});
    add_label(frame, {QStringLiteral("Label16"), QStringLiteral("р/мин"), {6000, 5760, 615, 255}});
    table_list_->setAccessibleName(QStringLiteral("Таблица тарифов"));
    percent_box_->setAccessibleName(QStringLiteral("Процент от начисленной суммы"));
    local_rate_box_->setAccessibleName(
        QStringLiteral("Тариф за местную телефонную сеть, рублей в минуту"));
}

void SettingsWindow::build_call_row(QWidget& frame) {
    // The fee and the minimum per call share the free corner left of the list.
    add_label(frame, {QStringLiteral("Label19"), QStringLiteral("Плата:"), {240, 270, 615, 255}});
    fee_box_ = add_text_box(frame, QStringLiteral("Text4"), {870, 240, 615, 285});
    add_label(frame,
              {QStringLiteral("Label20"), QStringLiteral("р, минимум"), {1545, 270, 1155, 255}});
    minimum_box_ = add_text_box(frame, QStringLiteral("Text5"), {2700, 240, 615, 285});
    add_label(frame, {QStringLiteral("Label21"), QStringLiteral("р"), {3375, 270, 225, 255}});
    fee_box_->setAccessibleName(QStringLiteral("Плата за соединение, рублей"));
    minimum_box_->setAccessibleName(QStringLiteral("Минимум за звонок, рублей"));
    fee_box_->setToolTip(QStringLiteral("Плата за соединение: начисляется с первой минутой"));
    minimum_box_->setToolTip(
        QStringLiteral("Минимум за звонок: звонок дешевле доплачивается до него по окончании"));
}

void SettingsWindow::fill_boxes() {
    work_copy_ = start_.tariffs_work;
    holiday_copy_ = start_.tariffs_holiday;
    table_list_->setCurrentIndex(0);
    fill_rate_boxes(work_copy_);
    name_rate_boxes();
    percent_box_->setText(stored_text(start_.percent));
    local_rate_box_->setText(stored_text(start_.localphone_tariff));
    fee_box_->setText(stored_text(start_.call_fee));
    minimum_box_->setText(stored_text(start_.call_minimum));
}

void SettingsWindow::show_chosen_table() {
    if (const core::HourTable* copy = shown_copy()) fill_rate_boxes(*copy);
    name_rate_boxes();
}

void SettingsWindow::take_rate(int hour) {
    if (core::HourTable* copy = shown_copy())
        (*copy)[hour] = check(rate_boxes_[hour]->text().toStdString());
}

void SettingsWindow::focus_first_rate() { rate_boxes_[0]->setFocus(); }

void SettingsWindow::take_values() {
    core::TariffValues values;
    values.tariffs_work = work_copy_;
    values.tariffs_holiday = holiday_copy_;
    values.localphone_tariff = storage::read_amount(local_rate_box_->text().toStdString());
    values.percent = storage::read_amount(percent_box_->text().toStdString());
    values.call_fee = storage::read_amount(fee_box_->text().toStdString());
    values.call_minimum = storage::read_amount(minimum_box_->text().toStdString());
    if (take_(values)) accept();
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window's surface shown or uncovered: a repaint of a child alone does not count.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
        focus_first_rate();
    return QDialog::eventFilter(watched, event);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    // The native window exists from the first showing on; installing twice is harmless.
    windowHandle()->installEventFilter(this);
    QDialog::showEvent(event);
}

core::HourTable* SettingsWindow::shown_copy() {
    switch (table_list_->currentIndex()) {
        case 0:
            return &work_copy_;
        case 1:
            return &holiday_copy_;
        default:
            return nullptr;
    }
}

void SettingsWindow::fill_rate_boxes(const core::HourTable& copy) {
    filling_ = true;
    for (int h = 0; h < 24; ++h) rate_boxes_[h]->setText(stored_text(copy[h]));
    filling_ = false;
}

void SettingsWindow::copy_rate(int source, int first, int last) {
    const QString rate = rate_boxes_[source]->text();
    for (int h = first; h <= last; ++h) rate_boxes_[h]->setText(rate);
}

void SettingsWindow::name_rate_boxes() {
    // What a screen reader says of each box: its table and its hour, not the frame's title.
    for (int h = 0; h < 24; ++h) {
        rate_boxes_[h]->setAccessibleName(
            QStringLiteral("%1, %2, рублей в минуту")
                .arg(table_list_->currentText(), hour_range_caption(h)));
    }
}

QString SettingsWindow::stored_text(float value) const {
    return QString::fromStdString(storage::single_to_text(value, decimal_separator_));
}

}  // namespace movira::ui
