#include "ui/settings_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "core/meter_files.h"
#include "storage/number_text.h"
#include "ui/hour_rows.h"
#include "ui/link_label.h"
#include "ui/twips_controls.h"
#include "ui/value_refusal.h"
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
                                       {240, 6930, 2415, 195}});
    link->setAccessibleName(QStringLiteral("Номера и праздники"));
    connect(link, &LinkLabel::clicked, this,
            [this, open = std::move(open_numbers)] { open(*this); });
}

SettingsWindow::SettingsWindow(const core::TariffValues& start, Take take, char decimal_separator,
                               QWidget* parent)
    : QDialog(parent),
      shown_(start),
      take_(std::move(take)),
      decimal_separator_(decimal_separator) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Настройка"));
    make_fixed_window(*this, 7095, 7755);
    build_frame();
    refusal_line_ = add_label(*this, {QStringLiteral("Label23"),
                                      QString(),
                                      {240, 6420, 6735, 390},
                                      Qt::AlignLeft,
                                      QColor(128, 0, 0)});
    refusal_line_->setWordWrap(true);
    QPushButton* ok = add_button(*this, QStringLiteral("Command1"), QStringLiteral("ОК"),
                                 {3960, 6840, 1455, 375}, EnterKey::is_default);
    QPushButton* cancel = add_button(*this, QStringLiteral("Command2"), QStringLiteral("Отмена"),
                                     {5520, 6840, 1455, 375}, EnterKey::presses_focused_button);
    ok->setAccessibleName(QStringLiteral("ОК: принять тарифы"));
    cancel->setAccessibleName(QStringLiteral("Отмена: ничего не менять"));
    // Esc, the close box and "Отмена" all end in reject(): nothing is taken.
    connect(ok, &QPushButton::clicked, this, &SettingsWindow::take_values);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    build_step_row();
    fill_boxes();
}

namespace {

struct StepScheme {
    const char* name;
    int first_step;
    int step;
};

// The schemes tariffs are usually written in; any other pair is "свои значения".
constexpr std::array<StepScheme, 6> step_schemes = {{{"поминутно 60/60", 60, 60},
                                                     {"посекундно 1/1", 1, 1},
                                                     {"60/1", 60, 1},
                                                     {"30/6", 30, 6},
                                                     {"20/20", 20, 20},
                                                     {"30/15", 30, 15}}};

}  // namespace

void SettingsWindow::build_step_row() {
    // Below the buttons, where the grown window has room: no control of the frame moves.
    add_label(*this, {QStringLiteral("Label24"),
                      QStringLiteral("Тарификация: первый шаг"),
                      {120, 7350, 2055, 255},
                      Qt::AlignLeft});
    first_step_box_ = add_control<QSpinBox>(*this, QStringLiteral("Text6"), {2175, 7320, 735, 285});
    add_label(*this,
              {QStringLiteral("Label25"), QStringLiteral("с, далее"), {2970, 7350, 735, 255}});
    step_box_ = add_control<QSpinBox>(*this, QStringLiteral("Text7"), {3705, 7320, 735, 285});
    add_label(*this, {QStringLiteral("Label26"), QStringLiteral("с"), {4500, 7350, 195, 255}});
    scheme_list_ = add_control<QComboBox>(*this, QStringLiteral("Combo2"), {4755, 7320, 2220, 315});
    for (const StepScheme& scheme : step_schemes)
        scheme_list_->addItem(QString::fromUtf8(scheme.name));
    scheme_list_->addItem(QStringLiteral("свои значения"));
    for (QSpinBox* box : {first_step_box_, step_box_}) {
        // Whole seconds from one to an hour: the box holds no other value.
        box->setRange(core::shortest_step, core::longest_step);
        connect(box, &QSpinBox::valueChanged, this, &SettingsWindow::show_step_scheme);
    }
    connect(scheme_list_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(step_schemes.size())) return;
        first_step_box_->setValue(step_schemes[static_cast<std::size_t>(index)].first_step);
        step_box_->setValue(step_schemes[static_cast<std::size_t>(index)].step);
    });
    first_step_box_->setAccessibleName(QStringLiteral("Первый шаг тарификации, секунд"));
    step_box_->setAccessibleName(QStringLiteral("Следующие шаги тарификации, секунд"));
    scheme_list_->setAccessibleName(QStringLiteral("Схема тарификации"));
    first_step_box_->setToolTip(
        QStringLiteral("Первый шаг начисляется сразу, как только звонок замечен, вместе с платой"));
    step_box_->setToolTip(QStringLiteral("Каждый следующий шаг начисляется в момент его начала"));
}

void SettingsWindow::show_step_scheme() {
    const auto chosen =
        std::find_if(step_schemes.begin(), step_schemes.end(), [this](const auto& scheme) {
            return scheme.first_step == first_step_box_->value() &&
                   scheme.step == step_box_->value();
        });
    scheme_list_->setCurrentIndex(static_cast<int>(chosen - step_schemes.begin()));
}

void SettingsWindow::build_frame() {
    frame_ = add_control<QGroupBox>(*this, QStringLiteral("Frame1"), {120, 120, 6855, 6255},
                                    QStringLiteral("Настройка тарификации:"));
    QGroupBox& frame = *frame_;
    // Made first, so that Tab meets the top row from the left: fee, minimum, then the table.
    build_call_row(frame);
    table_list_ = add_control<QComboBox>(frame, QStringLiteral("Combo1"), {3720, 375, 2775, 315});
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
        connect(rate_boxes_[h], &ValueBox::checked, this, [this, h] { take_rate(h); });
        connect(rate_boxes_[h], &ValueBox::key_held_back, this, &SettingsWindow::show_refusals);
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
    for (ValueBox* box : {percent_box_, local_rate_box_}) {
        connect(box, &ValueBox::checked, this, &SettingsWindow::show_refusals);
        connect(box, &ValueBox::key_held_back, this, &SettingsWindow::show_refusals);
    }
    add_label(frame, {QStringLiteral("Label16"), QStringLiteral("р/мин"), {6000, 5760, 615, 255}});
    table_list_->setAccessibleName(QStringLiteral("Таблица тарифов"));
    percent_box_->setAccessibleName(QStringLiteral("Процент от начисленной суммы"));
    local_rate_box_->setAccessibleName(
        QStringLiteral("Тариф за местную телефонную сеть, рублей в минуту"));
}

void SettingsWindow::build_call_row(QWidget& frame) {
    // The fee and the minimum per call share the free corner left of the list, below the
    // frame's line.
    add_label(frame, {QStringLiteral("Label19"), QStringLiteral("Плата:"), {240, 420, 615, 255}});
    fee_box_ = add_text_box(frame, QStringLiteral("Text4"), {870, 390, 615, 285});
    add_label(frame,
              {QStringLiteral("Label20"), QStringLiteral("р, минимум"), {1545, 420, 1155, 255}});
    minimum_box_ = add_text_box(frame, QStringLiteral("Text5"), {2700, 390, 615, 285});
    add_label(frame, {QStringLiteral("Label21"), QStringLiteral("р"), {3375, 420, 225, 255}});
    for (ValueBox* box : {fee_box_, minimum_box_}) {
        connect(box, &ValueBox::checked, this, &SettingsWindow::show_refusals);
        connect(box, &ValueBox::key_held_back, this, &SettingsWindow::show_refusals);
    }
    fee_box_->setAccessibleName(QStringLiteral("Плата за соединение, рублей"));
    minimum_box_->setAccessibleName(QStringLiteral("Минимум за звонок, рублей"));
    fee_box_->setToolTip(QStringLiteral("Плата за соединение: начисляется с первой минутой"));
    minimum_box_->setToolTip(
        QStringLiteral("Минимум за звонок: звонок дешевле доплачивается до него по окончании"));
}

void SettingsWindow::offer_main_tariff(const std::string& number, const core::TariffValues& main) {
    frame_->setTitle(QStringLiteral("Свой тариф номера %1, общий его не меняет:")
                         .arg(QString::fromStdString(number)));
    // Left of "ОК", where the main tariff's window has its link.
    QPushButton* take_main =
        add_button(*this, QStringLiteral("Command3"), QStringLiteral("Как в общем тарифе"),
                   {120, 6840, 2655, 375}, EnterKey::presses_focused_button);
    take_main->setAccessibleName(QStringLiteral("Заполнить всё значениями общего тарифа"));
    connect(take_main, &QPushButton::clicked, this, [this, main] {
        shown_ = main;
        fill_boxes();
    });
}

void SettingsWindow::fill_boxes() {
    work_copy_ = shown_.tariffs_work;
    holiday_copy_ = shown_.tariffs_holiday;
    work_refused_ = {};
    holiday_refused_ = {};
    table_list_->setCurrentIndex(0);
    fill_rate_boxes();
    name_rate_boxes();
    percent_box_->fill(stored_text(shown_.percent));
    local_rate_box_->fill(stored_text(shown_.localphone_tariff));
    fee_box_->fill(stored_text(shown_.call_fee));
    minimum_box_->fill(stored_text(shown_.call_minimum));
    first_step_box_->setValue(shown_.first_step);
    step_box_->setValue(shown_.step);
    show_step_scheme();
    show_refusals();
}

void SettingsWindow::show_chosen_table() {
    fill_rate_boxes();
    name_rate_boxes();
}

void SettingsWindow::take_rate(int hour) {
    core::HourTable* copy = shown_copy();
    std::array<std::optional<QString>, 24>* refused = shown_refused();
    if (!copy || !refused) return;
    const core::TypedValue read = rate_boxes_[hour]->reading();
    if (read.fault == core::ValueFault::none) {
        (*copy)[hour] = read.value;
        (*refused)[hour].reset();
    } else {
        (*refused)[hour] = rate_boxes_[hour]->text();
    }
    show_refusals();
}

void SettingsWindow::focus_first_rate() { rate_boxes_[0]->setFocus(); }

void SettingsWindow::take_values() {
    if (!refused_boxes().empty()) {
        show_refusals();
        return;
    }
    core::TariffValues values;
    values.tariffs_work = work_copy_;
    values.tariffs_holiday = holiday_copy_;
    values.localphone_tariff = box_value(*local_rate_box_, shown_.localphone_tariff);
    values.percent = box_value(*percent_box_, shown_.percent);
    values.call_fee = box_value(*fee_box_, shown_.call_fee);
    values.call_minimum = box_value(*minimum_box_, shown_.call_minimum);
    values.first_step = first_step_box_->value();
    values.step = step_box_->value();
    if (take_(values)) accept();
}

float SettingsWindow::box_value(const ValueBox& box, float filled) const {
    return box.edited() ? box.reading().value : filled;
}

void SettingsWindow::show_refusals() {
    const std::vector<RefusedBox> refused = refused_boxes();
    QString line = refusal_line(refused);
    if (refused.empty()) {
        for (const auto& [box, name] : named_boxes())
            if (box->key_refused()) line = typing_hint(name);
    }
    refusal_line_->setText(line);
}

std::vector<std::pair<const ValueBox*, QString>> SettingsWindow::named_boxes() const {
    std::vector<std::pair<const ValueBox*, QString>> named = {
        {fee_box_, QStringLiteral("Плата")}, {minimum_box_, QStringLiteral("Минимум")}};
    for (int h = 0; h < 24; ++h)
        named.emplace_back(rate_boxes_[h], QStringLiteral("%1, %2").arg(table_list_->currentText(),
                                                                        hour_range_caption(h)));
    named.emplace_back(percent_box_, QStringLiteral("Процент"));
    named.emplace_back(local_rate_box_, QStringLiteral("Местная сеть"));
    return named;
}

std::vector<RefusedBox> SettingsWindow::refused_boxes() const {
    // In the order Tab meets them; the rates of both tables from their lists, so that those of
    // the table not shown are named too.
    const auto in_line = [](QString name) {
        name[0] = name[0].toLower();
        return name;
    };
    std::vector<RefusedBox> refused;
    bool rates_named = false;
    for (const auto& [box, name] : named_boxes()) {
        const bool rate =
            std::find(rate_boxes_.begin(), rate_boxes_.end(), box) != rate_boxes_.end();
        if (!rate && box->fault() != core::ValueFault::none)
            refused.push_back({in_line(name), box->fault()});
        if (!rate || std::exchange(rates_named, true)) continue;
        for (int t = 0; t < 2; ++t) {
            const auto& texts = t == 0 ? work_refused_ : holiday_refused_;
            for (int h = 0; h < 24; ++h) {
                if (!texts[h]) continue;
                refused.push_back({in_line(QStringLiteral("%1, %2").arg(table_list_->itemText(t),
                                                                        hour_range_caption(h))),
                                   core::read_typed_value(texts[h]->toStdString()).fault});
            }
        }
    }
    return refused;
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

std::array<std::optional<QString>, 24>* SettingsWindow::shown_refused() {
    switch (table_list_->currentIndex()) {
        case 0:
            return &work_refused_;
        case 1:
            return &holiday_refused_;
        default:
            return nullptr;
    }
}

void SettingsWindow::fill_rate_boxes() {
    const core::HourTable* copy = shown_copy();
    const std::array<std::optional<QString>, 24>* refused = shown_refused();
    if (!copy || !refused) return;
    for (int h = 0; h < 24; ++h) {
        // A refused text is put back as the user left it, and so marked again.
        if ((*refused)[h]) rate_boxes_[h]->setText(*(*refused)[h]);
        else rate_boxes_[h]->fill(stored_text((*copy)[h]));
    }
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
