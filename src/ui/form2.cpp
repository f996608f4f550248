/*
 * Edits a set of tariffs: a rate for each hour of working days and of days off, plus four single
 * amounts. Form_Load copies the starting values, and the 24 rate boxes show one of the two hour
 * tables at a time, chosen in the list. A change in a rate box goes straight into the copy of the
 * shown table, while the single amounts stay in their boxes until "ОК". Only then is everything
 * gathered and handed to the take callback; the window itself never touches the meter.
 */
#include "ui/form2.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "storage/number_text.h"
#include "storage/read_rules.h"
#include "ui/hour_rows.h"
#include "ui/link_label.h"
#include "ui/rate_check.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

// Edits the meter's main tariff by handing the general constructor a callback that writes it back.
// The callback holds references to state and separator, so both must outlive the window.
Form2::Form2(core::MeterState& state, const platform::DecimalSeparator& separator, QWidget* parent,
             OpenNumbers open_numbers)
    : Form2(
          core::main_tariff(state),
          [&state, &separator](const core::TariffValues& values) {
              // The new values must be in the state first, because the next two calls work from
              // the state and not from values.
              core::take_main_tariff(state, values);
              core::recompute_rates(state);
              core::save_tariffs(state, separator.decimal_separator());
          },
          separator, parent) {
    // An empty function means the caller offers no numbers window, so the link is left out.
    if (!open_numbers) return;
    // Left of "ОК", where no control of the window stands.
    LinkLabel* link = add_link(*this, {QStringLiteral("Label22"),
                                       QStringLiteral("[ Номера и праздники ]"),
                                       {240, 6570, 2415, 195}});
    link->setAccessibleName(QStringLiteral("Номера и праздники"));
    connect(link, &LinkLabel::clicked, this,
            [this, open = std::move(open_numbers)] { open(*this); });
}

// Knows only starting values and a callback, so it can edit any tariff. Form_Load comes last
// because it fills boxes that build_frame creates.
Form2::Form2(const core::TariffValues& start, Take take,
             const platform::DecimalSeparator& separator, QWidget* parent)
    : QDialog(parent), start_(start), take_(std::move(take)), separator_(separator) {
    setWindowTitle(QStringLiteral("Настройка"));
    make_fixed_window(*this, 7095, 6975);
    build_frame();
    Command1 = add_button(*this, QStringLiteral("Command1"), QStringLiteral("ОК"),
                          {3960, 6480, 1455, 375}, EnterKey::presses_nothing);
    Command2 = add_button(*this, QStringLiteral("Command2"), QStringLiteral("Отмена"),
                          {5520, 6480, 1455, 375}, EnterKey::presses_nothing);
    Command1->setAccessibleName(QStringLiteral("ОК: принять тарифы"));
    Command2->setAccessibleName(QStringLiteral("Отмена: ничего не менять"));
    // Esc, the close box and "Отмена" all end in reject(): nothing is taken.
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void Form2::build_frame() {
    QGroupBox& frame =
        *add_control<QGroupBox>(*this, QStringLiteral("Frame1"), {120, 120, 6855, 6255},
                                QStringLiteral("Настройка тарификации:"));
    // Made first, so that Tab meets the top row from the left: fee, minimum, then the table.
    build_call_row(frame);
    Combo1 = add_control<QComboBox>(frame, QStringLiteral("Combo1"), {3720, 240, 2775, 315});
    Combo1->addItems({QStringLiteral("Рабочие дни"), QStringLiteral("Выходные дни")});
    // Connected after the items are added: the first item moves the current index from -1 to 0,
    // and the signal would fill rate boxes that do not exist yet.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form2::Combo1_click);

    for (int h = 0; h < 24; ++h) {
        QLabel* range =
            add_label(frame, {control_name(qPrintable(hour_range_array(h)), hour_column(h)),
                              hour_range_caption(h), hour_range_place(h)});
        range->setAutoFillBackground(true);
        // The navy start hour lies over the beginning of the range caption.
        add_label(frame, {control_name("Label18", h), start_hour_caption(h), start_hour_place(h),
                          Qt::AlignLeft, navy});
        Text1[h] = add_text_box(frame, control_name("Text1", h), rate_box_place(h));
        // Whatever puts a text into the box reaches the copy: typing, pasting, undoing, an
        // assistive tool or voice control setting it through the accessibility interface.
        // Only the window's own filling does not: it leaves the exact value there, which
        // an exponent text like 1E-05 would not survive through check.
        connect(Text1[h], &QLineEdit::textChanged, this, [this, h] {
            if (!filling_) Text1_Change(h);
        });
        // For hour 5 this fills 6 to 23; for hour 23 the range 24 to 23 is empty and nothing
        // happens.
        Text1[h]->add_context_action(QStringLiteral("Скопировать на следующие часы до 23:00"),
                                     [this, h] { copy_rate(h, h + 1, 23); });
        Text1[h]->add_context_action(QStringLiteral("Скопировать на все часы"),
                                     [this, h] { copy_rate(h, 0, 23); });
        add_label(frame, {control_name("Label13", h), QStringLiteral("р/мин"), rate_unit_place(h)});
    }

    add_label(frame, {QStringLiteral("Label15"),
                      QStringLiteral("Процент от начисленной суммы:"),
                      {1440, 5400, 3375, 255},
                      Qt::AlignRight});
    Text2 = add_text_box(frame, QStringLiteral("Text2"), {5040, 5400, 855, 285});
    add_label(frame, {QStringLiteral("Label14"), QStringLiteral("%"), {6000, 5400, 255, 255}});
    add_label(frame, {QStringLiteral("Label17"),
                      QStringLiteral("Тариф за местную телефонную сеть:"),
                      {1440, 5760, 3375, 255},
                      Qt::AlignRight});
    Text3 = add_text_box(frame, QStringLiteral("Text3"), {5040, 5760, 855, 285});
    add_label(frame, {QStringLiteral("Label16"), QStringLiteral("р/мин"), {6000, 5760, 615, 255}});
    Combo1->setAccessibleName(QStringLiteral("Таблица тарифов"));
    Text2->setAccessibleName(QStringLiteral("Процент от начисленной суммы"));
    Text3->setAccessibleName(QStringLiteral("Тариф за местную телефонную сеть, рублей в минуту"));
}

void Form2::build_call_row(QWidget& frame) {
    // The fee and the minimum per call share the free corner left of the list.
    add_label(frame, {QStringLiteral("Label19"), QStringLiteral("Плата:"), {240, 270, 615, 255}});
    Text4 = add_text_box(frame, QStringLiteral("Text4"), {870, 240, 615, 285});
    add_label(frame,
              {QStringLiteral("Label20"), QStringLiteral("р, минимум"), {1545, 270, 1155, 255}});
    Text5 = add_text_box(frame, QStringLiteral("Text5"), {2700, 240, 615, 285});
    add_label(frame, {QStringLiteral("Label21"), QStringLiteral("р"), {3375, 270, 225, 255}});
    Text4->setAccessibleName(QStringLiteral("Плата за соединение, рублей"));
    Text5->setAccessibleName(QStringLiteral("Минимум за звонок, рублей"));
    Text4->setToolTip(QStringLiteral("Плата за соединение: начисляется с первой минутой"));
    Text5->setToolTip(
        QStringLiteral("Минимум за звонок: звонок дешевле доплачивается до него по окончании"));
}

// The index is already 0 after the list was built, so setting it emits no signal; the boxes
// therefore have to be filled and named explicitly.
void Form2::Form_Load() {
    copy_work = start_.tariffs_work;
    copy_holiday = start_.tariffs_holiday;
    Combo1->setCurrentIndex(0);
    fill_rate_boxes(copy_work);
    name_rate_boxes();
    Text2->setText(stored_text(start_.percent));
    Text3->setText(stored_text(start_.localphone_tariff));
    Text4->setText(stored_text(start_.call_fee));
    Text5->setText(stored_text(start_.call_minimum));
}

// Nothing needs saving before the switch, since each edit has already reached the copy of the
// table shown until now.
void Form2::Combo1_click() {
    if (const core::HourTable* copy = shown_copy()) fill_rate_boxes(*copy);
    name_rate_boxes();
}

// The copy takes what check makes of the text, while the box keeps the text as typed, so the two
// may differ until the table is shown again.
void Form2::Text1_Change(int index) {
    if (core::HourTable* copy = shown_copy())
        (*copy)[index] = check(Text1[index]->text().toStdString());
}

// Puts the cursor in the box of hour 0 whenever the window's surface becomes exposed, not just at
// the first showing.
void Form2::Form_Paint() { Text1[0]->setFocus(); }

// The rates come from the copies, not the boxes, because the boxes hold just one of the two
// tables. The callback runs before accept(), so the values are already taken when exec() returns
// to the caller.
void Form2::Command1_Click() {
    core::TariffValues values;
    values.tariffs_work = copy_work;
    values.tariffs_holiday = copy_holiday;
    values.localphone_tariff = storage::read_amount(Text3->text().toStdString());
    values.percent = storage::read_amount(Text2->text().toStdString());
    values.call_fee = storage::read_amount(Text4->text().toStdString());
    values.call_minimum = storage::read_amount(Text5->text().toStdString());
    take_(values);
    accept();
}

// Expose also arrives when the surface gets hidden, hence the isExposed() test. The event is only
// observed and goes on to its usual handling.
bool Form2::eventFilter(QObject* watched, QEvent* event) {
    // The window's surface shown or uncovered: a repaint of a child alone does not count.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
        Form_Paint();
    return QDialog::eventFilter(watched, event);
}

void Form2::showEvent(QShowEvent* event) {
    // The native window exists from the first showing on; installing twice is harmless.
    windowHandle()->installEventFilter(this);
    QDialog::showEvent(event);
}

// The cases follow the order in which build_frame adds the list's items; reordering those would
// swap the two tables. With no item selected the index is -1 and the result is null, which callers
// must check.
core::HourTable* Form2::shown_copy() {
    switch (Combo1->currentIndex()) {
        case 0:
            return &copy_work;
        case 1:
            return &copy_holiday;
        default:
            return nullptr;
    }
}

// The table passed in is the one Text1_Change writes to, so without the flag each setText would
// overwrite the entry just read with its re-parsed text.
void Form2::fill_rate_boxes(const core::HourTable& copy) {
    filling_ = true;
    for (int h = 0; h < 24; ++h) Text1[h]->setText(stored_text(copy[h]));
    filling_ = false;
}

// Leaves filling_ off on purpose, so every box whose text changes stores its rate in the copy just
// as typing would. Both ends of the range are included; a box that already shows the text emits no
// signal and keeps its value.
void Form2::copy_rate(int source, int first, int last) {
    const QString rate = Text1[source]->text();
    for (int h = first; h <= last; ++h) Text1[h]->setText(rate);
}

// The names contain the list's current text, so they must be set again after each switch of the
// table.
void Form2::name_rate_boxes() {
    // What a screen reader says of each box: its table and its hour, not the frame's title.
    for (int h = 0; h < 24; ++h) {
        Text1[h]->setAccessibleName(QStringLiteral("%1, %2, рублей в минуту")
                                        .arg(Combo1->currentText(), hour_range_caption(h)));
    }
}

// The separator is asked for on every call, so boxes filled later follow a change of it.
QString Form2::stored_text(float value) const {
    return QString::fromStdString(storage::single_to_text(value, separator_.decimal_separator()));
}

}  // namespace movira::ui
