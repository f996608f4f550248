#include "ui/dates_tariffs_window.h"

#include <QCalendarWidget>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCharFormat>

#include <algorithm>
#include <iterator>

#include "core/calendar_import.h"
#include "core/day_kind.h"
#include "core/list_refusals.h"
#include "core/tariff_calendar.h"
#include "platform/civil_date.h"
#include "storage/read_rules.h"
#include "ui/calendar_import_box.h"
#include "ui/settings_window.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

namespace {

const QString weekday_names[] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};

// An entry of a dated list as the user sees it: the date and its weekday, or what the
// file holds and that it counts for nothing.
QString entry_caption(const std::string& text) {
    const storage::DatedDay date = storage::read_dated_day(text);
    if (date.day == 0) return QStringLiteral("%1 — не дата").arg(QString::fromStdString(text));
    const int weekday = platform::weekday_of(date.year, date.month, date.day);
    return QStringLiteral("%1, %2").arg(QString::fromStdString(core::dated_day_text(date)),
                                        weekday_names[weekday - 1]);
}

// A number's own tariff as tariffs.ini held it, and what the meter made of it.
QString notice_caption(const core::TariffNotice& notice) {
    const QString name = QStringLiteral("tariff_%1").arg(notice.tariff);
    const QString own = QStringLiteral("[%1]").arg(name);
    const QString work = QStringLiteral("[%1_work]").arg(name);
    const QString holiday = QStringLiteral("[%1_holiday]").arg(name);
    const QString refused = QStringLiteral("свой тариф не принят, ");
    switch (notice.fault) {
        case core::TariffFault::nothing_named:
            return refused + QStringLiteral("в tariffs.ini нет его разделов %1, %2 и %3")
                                 .arg(own, work, holiday);
        case core::TariffFault::no_hour_tables:
            return refused + QStringLiteral("нет его часовых тарифов %1 и %2").arg(work, holiday);
        case core::TariffFault::no_work_hours:
            return refused + QStringLiteral("нет его часовых тарифов рабочих дней %1").arg(work);
        case core::TariffFault::no_holiday_hours:
            return refused + QStringLiteral("нет его часовых тарифов выходных %1").arg(holiday);
        case core::TariffFault::negative_fee:
            return QStringLiteral("плата за соединение была меньше нуля, считается 0");
        case core::TariffFault::negative_minimum:
            return QStringLiteral("минимум за соединение был меньше нуля, считается 0");
        case core::TariffFault::bad_first_step:
            return QStringLiteral("первый шаг тарификации не от 1 до 3600 с, считается 60 с");
        case core::TariffFault::bad_step:
            return QStringLiteral("шаг тарификации не от 1 до 3600 с, считается 60 с");
    }
    return {};
}

}  // namespace

DatesTariffsWindow::DatesTariffsWindow(core::MeterState& state, QWidget* parent)
    : QDialog(parent),
      state_(state),
      dated_(core::load_dated_texts(state.files)),
      own_tariffs_(state.number_tariffs),
      notices_(state.tariff_notices) {
    std::erase_if(notices_, [](const core::TariffNotice& notice) { return notice.tariff == 0; });
    setWindowTitle(QStringLiteral("Даты и тарифы номеров"));
    make_fixed_window(*this, 7095, 6495);
    build_dates_frame();
    build_tariffs_frame();
    // A production calendar's days, in the free corner beside "ОК".
    auto* load =
        add_button(*this, QStringLiteral("Command9"), QStringLiteral("Загрузить календарь…"),
                   {120, 6000, 2655, 375}, EnterKey::presses_focused_button);
    load->setAccessibleName(
        QStringLiteral("Загрузить производственный календарь: выходные и рабочие дни года"));
    connect(load, &QPushButton::clicked, this, &DatesTariffsWindow::choose_calendar);
    auto* ok = add_button(*this, QStringLiteral("Command7"), QStringLiteral("ОК"),
                          {3960, 6000, 1455, 375}, EnterKey::is_default);
    auto* cancel = add_button(*this, QStringLiteral("Command8"), QStringLiteral("Отмена"),
                              {5520, 6000, 1455, 375}, EnterKey::presses_focused_button);
    ok->setAccessibleName(QStringLiteral("ОК: записать даты и тарифы"));
    cancel->setAccessibleName(QStringLiteral("Отмена: ничего не менять"));
    connect(ok, &QPushButton::clicked, this, &DatesTariffsWindow::take);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    show_dates(core::DatedList::days_off);
    show_dates(core::DatedList::work_days);
    show_numbers();
}

void DatesTariffsWindow::build_dates_frame() {
    QGroupBox& frame =
        *add_control<QGroupBox>(*this, QStringLiteral("Frame1"), {120, 120, 6855, 3720},
                                QStringLiteral("Выходные и рабочие дни по датам:"));
    calendar_ =
        add_control<QCalendarWidget>(frame, QStringLiteral("Calendar1"), {240, 300, 3600, 2640});
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setAccessibleName(QStringLiteral("Дата"));
    connect(calendar_, &QCalendarWidget::currentPageChanged, this,
            &DatesTariffsWindow::mark_calendar);
    // The days' table takes the focus; the month and year buttons above it are for the
    // mouse, PageUp and PageDown do the same from the keyboard.
    if (QWidget* days = calendar_->focusProxy())
        days->setAccessibleName(QStringLiteral("Дата: стрелки — день, PageUp и PageDown — месяц"));

    add_label(frame, {QStringLiteral("Label1"),
                      QStringLiteral("Выходные:"),
                      {3960, 300, 1335, 255},
                      Qt::AlignLeft,
                      navy});
    add_label(frame, {QStringLiteral("Label2"),
                      QStringLiteral("Рабочие:"),
                      {5400, 300, 1335, 255},
                      Qt::AlignLeft,
                      navy});
    days_off_list_ =
        add_control<QListWidget>(frame, QStringLiteral("List1"), {3960, 600, 1335, 2340});
    work_days_list_ =
        add_control<QListWidget>(frame, QStringLiteral("List2"), {5400, 600, 1335, 2340});
    days_off_list_->setAccessibleName(QStringLiteral("Выходные дни по датам"));
    work_days_list_->setAccessibleName(QStringLiteral("Рабочие дни по датам"));

    const struct {
        const char* name;
        const char* caption;
        const char* accessible;
        TwipsPlace place;
        void (DatesTariffsWindow::*act)(core::DatedList);
        core::DatedList list;
    } buttons[] = {
        {"Command1",
         "В выходные",
         "Сделать дату выходным днём",
         {240, 3060, 1740, 375},
         &DatesTariffsWindow::add_date,
         core::DatedList::days_off},
        {"Command2",
         "В рабочие",
         "Сделать дату рабочим днём",
         {2100, 3060, 1740, 375},
         &DatesTariffsWindow::add_date,
         core::DatedList::work_days},
        {"Command3",
         "Удалить",
         "Удалить выходной день",
         {3960, 3060, 1335, 375},
         &DatesTariffsWindow::remove_date,
         core::DatedList::days_off},
        {"Command4",
         "Удалить",
         "Удалить рабочий день",
         {5400, 3060, 1335, 375},
         &DatesTariffsWindow::remove_date,
         core::DatedList::work_days},
    };
    QPushButton* made[std::size(buttons)] = {};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const auto& b = buttons[i];
        QPushButton* button = made[i] =
            add_button(frame, QString::fromUtf8(b.name), QString::fromUtf8(b.caption), b.place,
                       EnterKey::presses_focused_button);
        button->setAccessibleName(QString::fromUtf8(b.accessible));
        connect(button, &QPushButton::clicked, this,
                [this, act = b.act, list = b.list] { (this->*act)(list); });
    }
    // Tab as the eye goes: a date and what to make of it, then each list with its "Удалить".
    QWidget* const tab_order[] = {calendar_, made[0],         made[1], days_off_list_,
                                  made[2],   work_days_list_, made[3]};
    for (std::size_t i = 1; i < std::size(tab_order); ++i)
        setTabOrder(tab_order[i - 1], tab_order[i]);
    refusal_label_ = add_label(frame, {QStringLiteral("Label3"),
                                       QString(),
                                       {240, 3480, 6495, 255},
                                       Qt::AlignLeft,
                                       QColor(128, 0, 0)});
}

void DatesTariffsWindow::build_tariffs_frame() {
    QGroupBox& frame =
        *add_control<QGroupBox>(*this, QStringLiteral("Frame2"), {120, 3960, 6855, 1920},
                                QStringLiteral("Свои тарифы платных номеров:"));
    numbers_list_ =
        add_control<QListWidget>(frame, QStringLiteral("List3"), {240, 300, 4215, 1440});
    numbers_list_->setAccessibleName(QStringLiteral("Платные номера и их тарифы"));
    auto* own = add_button(frame, QStringLiteral("Command5"), QStringLiteral("Свой тариф…"),
                           {4560, 300, 2175, 375}, EnterKey::presses_focused_button);
    auto* main = add_button(frame, QStringLiteral("Command6"), QStringLiteral("Общий тариф"),
                            {4560, 780, 2175, 375}, EnterKey::presses_focused_button);
    own->setAccessibleName(QStringLiteral("Задать номеру свой тариф"));
    main->setAccessibleName(QStringLiteral("Вернуть номеру общий тариф"));
    connect(own, &QPushButton::clicked, this, &DatesTariffsWindow::edit_own_tariff);
    connect(main, &QPushButton::clicked, this, &DatesTariffsWindow::drop_own_tariff);
    connect(numbers_list_, &QListWidget::itemDoubleClicked, this,
            &DatesTariffsWindow::edit_own_tariff);
}

QString DatesTariffsWindow::refusal(core::DatedList list, const storage::DatedDay& date) const {
    const auto why = core::dated_day_refusal(dated_, state_.calendar.holidays, list, date);
    if (!why) return {};
    const QString text = QString::fromStdString(core::dated_day_text(date));
    switch (*why) {
        case core::DateRefusal::listed_off:
            return QStringLiteral("%1 уже есть среди выходных.").arg(text);
        case core::DateRefusal::listed_working:
            return QStringLiteral("%1 уже есть среди рабочих дней.").arg(text);
        case core::DateRefusal::already_off:
            return QStringLiteral("%1 и так выходной: суббота, воскресенье или праздник.")
                .arg(text);
        case core::DateRefusal::already_working:
            return QStringLiteral("%1 и так рабочий день.").arg(text);
    }
    return {};
}

void DatesTariffsWindow::add_date(core::DatedList list) {
    const QDate chosen = calendar_->selectedDate();
    const storage::DatedDay date{chosen.day(), chosen.month(), chosen.year()};
    const QString why = refusal(list, date);
    refusal_label_->setText(why);
    if (!why.isEmpty()) return;
    const std::size_t at = core::insert_dated_day(texts(list), date);
    show_dates(list);
    list_widget(list).setCurrentRow(static_cast<int>(at));
}

void DatesTariffsWindow::remove_date(core::DatedList list) {
    const int row = list_widget(list).currentRow();
    std::vector<std::string>& entries = texts(list);
    if (row < 0 || row >= static_cast<int>(entries.size())) return;
    entries.erase(entries.begin() + row);
    show_dates(list);
    list_widget(list).setCurrentRow(std::min(row, static_cast<int>(entries.size()) - 1));
}

void DatesTariffsWindow::show_dates(core::DatedList list) {
    QListWidget& widget = list_widget(list);
    widget.clear();
    for (const std::string& text : texts(list)) widget.addItem(entry_caption(text));
    mark_calendar();
}

void DatesTariffsWindow::mark_calendar() {
    // The days of the shown page as the lists being edited and the holidays make them: a
    // weekday off (a holiday, a dated day off) in bold red, a weekend or holiday worked in bold;
    // the calendar paints the weekends red itself.
    core::DayCalendar view{state_.calendar.holidays, {}, {}};
    core::take_dated_days(view, dated_);
    QTextCharFormat day_off;
    day_off.setFontWeight(QFont::Bold);
    day_off.setForeground(Qt::red);
    QTextCharFormat worked;
    worked.setFontWeight(QFont::Bold);
    worked.setForeground(palette().color(QPalette::WindowText));

    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    // The page shows parts of the months before and after its own.
    const QDate page(calendar_->yearShown(), calendar_->monthShown(), 1);
    for (QDate at = page.addMonths(-1); at < page.addMonths(2); at = at.addDays(1)) {
        switch (core::day_kind(view, {at.day(), at.month(), at.year()})) {
            case core::DayKind::day_off:
                calendar_->setDateTextFormat(at, day_off);
                break;
            case core::DayKind::worked:
                calendar_->setDateTextFormat(at, worked);
                break;
            case core::DayKind::working:
            case core::DayKind::weekend:
                break;
        }
    }
}

std::vector<std::string> DatesTariffsWindow::shown_numbers() const {
    std::vector<std::string> numbers;
    for (const std::string& digits : state_.phones) {
        if (!digits.empty() && std::find(numbers.begin(), numbers.end(), digits) == numbers.end())
            numbers.push_back(digits);
    }
    const auto add = [&numbers](const std::string& digits) {
        if (!digits.empty() && std::find(numbers.begin(), numbers.end(), digits) == numbers.end())
            numbers.push_back(digits);
    };
    for (const core::NumberTariff& own : own_tariffs_) add(own.digits);
    for (const core::TariffNotice& notice : notices_)
        add(storage::read_billed_number(notice.number));
    return numbers;
}

void DatesTariffsWindow::show_numbers() {
    const int row = numbers_list_->currentRow();
    numbers_list_->clear();
    for (const std::string& digits : shown_numbers()) {
        const bool billed =
            std::find(state_.phones.begin(), state_.phones.end(), digits) != state_.phones.end();
        QString caption = QString::fromStdString(digits) + (own_tariff(digits)
                                                                ? QStringLiteral(" — свой тариф")
                                                                : QStringLiteral(" — общий тариф"));
        if (!billed) caption += QStringLiteral(" (номер не платный)");
        const QString notices = notices_of(digits);
        if (!notices.isEmpty()) caption += QStringLiteral(": ") + notices;
        auto* item = new QListWidgetItem(caption, numbers_list_);
        // Whole in its tip where the row is cut.
        if (!notices.isEmpty()) item->setToolTip(caption);
    }
    numbers_list_->setCurrentRow(row >= 0 ? std::min(row, numbers_list_->count() - 1) : 0);
}

core::NumberTariff* DatesTariffsWindow::own_tariff(const std::string& digits) {
    const auto found =
        std::find_if(own_tariffs_.begin(), own_tariffs_.end(),
                     [&](const core::NumberTariff& t) { return t.digits == digits; });
    return found == own_tariffs_.end() ? nullptr : &*found;
}

QString DatesTariffsWindow::notices_of(const std::string& digits) const {
    QStringList said;
    for (const core::TariffNotice& notice : notices_) {
        if (storage::read_billed_number(notice.number) == digits) said << notice_caption(notice);
    }
    return said.join(QStringLiteral("; "));
}

// A tariff given or dropped here is no longer the one the file held.
void DatesTariffsWindow::forget_notices_of(const std::string& digits) {
    std::erase_if(notices_, [&](const core::TariffNotice& notice) {
        return storage::read_billed_number(notice.number) == digits;
    });
}

void DatesTariffsWindow::edit_own_tariff() {
    const std::vector<std::string> numbers = shown_numbers();
    const int row = numbers_list_->currentRow();
    if (row < 0 || row >= static_cast<int>(numbers.size())) return;
    const std::string digits = numbers[static_cast<std::size_t>(row)];
    // A number without a tariff of its own starts from a copy of the main one.
    const core::NumberTariff* own = own_tariff(digits);
    const core::TariffValues start = own ? own->tariff.values : state_.main_tariff.values;
    SettingsWindow editor(
        start,
        [this, &digits](const core::TariffValues& values) {
            core::NumberTariff* existing = own_tariff(digits);
            if (!existing) {
                existing = &own_tariffs_.emplace_back();
                existing->number = digits;
                existing->digits = digits;
            }
            existing->tariff.values = values;
            forget_notices_of(digits);
            // Kept in this window's copy: its "ОК" writes it.
            return true;
        },
        state_.files.decimal_separator, this);
    editor.setWindowTitle(QStringLiteral("Тариф номера %1").arg(QString::fromStdString(digits)));
    editor.offer_main_tariff(digits, state_.main_tariff.values);
    editor.exec();
    show_numbers();
}

void DatesTariffsWindow::drop_own_tariff() {
    const std::vector<std::string> numbers = shown_numbers();
    const int row = numbers_list_->currentRow();
    if (row < 0 || row >= static_cast<int>(numbers.size())) return;
    const std::string& digits = numbers[static_cast<std::size_t>(row)];
    std::erase_if(own_tariffs_, [&](const core::NumberTariff& t) { return t.digits == digits; });
    forget_notices_of(digits);
    show_numbers();
}

void DatesTariffsWindow::take() {
    if (!core::change_dated_days_and_own_tariffs(state_, dated_, own_tariffs_)) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Не удалось записать %1/tariffs.ini. Файл остался "
                                             "прежним, и в силе прежние даты и тарифы.")
                                  .arg(QString::fromStdString(state_.files.folder)));
        return;
    }
    accept();
}

void DatesTariffsWindow::choose_calendar() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Загрузить календарь"), QString(),
        QStringLiteral("Производственный календарь (*.xml);;Все файлы (*)"));
    if (!path.isEmpty()) load_calendar(path.toStdString());
}

void DatesTariffsWindow::load_calendar(const std::string& path) {
    const auto calendar = core::read_calendar_file(path);
    const storage::CalendarText* days =
        import_and_tell(*this, state_, calendar, QString::fromStdString(path));
    if (!days) return;
    core::add_calendar(dated_, *days);
    show_dates(core::DatedList::days_off);
    show_dates(core::DatedList::work_days);
}

std::vector<std::string>& DatesTariffsWindow::texts(core::DatedList list) {
    return list == core::DatedList::days_off ? dated_.days_off : dated_.work_days;
}

QListWidget& DatesTariffsWindow::list_widget(core::DatedList list) const {
    return list == core::DatedList::days_off ? *days_off_list_ : *work_days_list_;
}

}  // namespace movira::ui
