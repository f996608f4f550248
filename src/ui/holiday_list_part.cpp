#include "ui/holiday_list_part.h"

#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "core/calendar_import.h"
#include "core/russian_calendars.h"
#include "platform/civil_date.h"
#include "storage/read_rules.h"
#include "ui/calendar_import_box.h"
#include "ui/hand_list_rules.h"

namespace movira::ui {

namespace {

// 29 February is a holiday in the years that have it.
constexpr int leap_year = 2000;

// Days in the order of the year; an entry that is no day goes after them, where it stood.
void sort_by_date(std::vector<std::string>& entries) {
    const auto order = [](const std::string& entry) {
        const storage::DayMonth day = storage::read_holiday(entry);
        return day == storage::DayMonth{} ? 13 * 32 : day.month * 32 + day.day;
    };
    std::stable_sort(
        entries.begin(), entries.end(),
        [&](const std::string& a, const std::string& b) { return order(a) < order(b); });
}

}  // namespace

HolidayListPart::HolidayListPart(QWidget& parent, const TwipsPlace& place, core::MeterState& state,
                                 const platform::Clock& clock)
    : QGroupBox(&parent), state_(state) {
    setObjectName(QStringLiteral("Frame2"));
    setTitle(QStringLiteral("Праздники:"));
    setFont(control_font());
    setGeometry(pixels(place));

    list_ = add_control<QListWidget>(*this, QStringLiteral("List2"), {120, 300, 3120, 1935});
    list_->setAccessibleName(QStringLiteral("Список праздников"));

    day_list_ = add_control<QComboBox>(*this, QStringLiteral("Combo2"), {120, 2340, 735, 315});
    day_list_->setAccessibleName(QStringLiteral("День праздника"));
    month_list_ = add_control<QComboBox>(*this, QStringLiteral("Combo1"), {960, 2340, 1335, 315});
    month_list_->setAccessibleName(QStringLiteral("Месяц праздника"));
    for (int month = 1; month <= 12; ++month) month_list_->addItem(month_genitive(month));
    connect(month_list_, &QComboBox::currentIndexChanged, this, &HolidayListPart::fill_days);
    fill_days();

    const ButtonLayout<HolidayListPart> buttons[] = {
        {"Command4",
         "Добавить",
         "Добавить праздник",
         {2400, 2340, 840, 315},
         &HolidayListPart::add_chosen},
        {"Command5",
         "Удалить",
         "Удалить выбранный праздник",
         {120, 2760, 975, 375},
         &HolidayListPart::remove_selected},
        {"Command6",
         "Праздники России",
         "Добавить праздники России",
         {1200, 2760, 2040, 375},
         &HolidayListPart::add_public_holidays},
    };
    add_buttons(*this, buttons);
    const int year = clock.now().year;
    add_year_button("Command11", {120, 3180, 1500, 315}, year);
    add_year_button("Command12", {1740, 3180, 1500, 315}, year + 1);
}

void HolidayListPart::add_year_button(const char* name, const TwipsPlace& place, int year) {
    const QString caption = QStringLiteral("Календарь %1").arg(year);
    QPushButton* button = add_button(*this, QString::fromUtf8(name), caption, place,
                                     EnterKey::presses_focused_button);
    const std::optional<std::string_view> text = core::russian_calendar_text(year);
    if (!text) {
        button->setEnabled(false);
        button->setToolTip(QStringLiteral("Календаря России на %1 год в программе нет.").arg(year));
        return;
    }
    button->setAccessibleName(
        QStringLiteral("Добавить выходные и рабочие дни России %1 года по датам").arg(year));
    connect(button, &QPushButton::clicked, this, [this, text = *text, caption] {
        import_and_tell(*this, state_, core::read_calendar(text), caption);
    });
}

void HolidayListPart::set_entries(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    sort_by_date(entries_);
    show_entries(-1);
}

void HolidayListPart::fill_days() {
    const int month = month_list_->currentIndex() + 1;
    const int chosen = day_list_->currentIndex();
    const QSignalBlocker quiet(day_list_);
    day_list_->clear();
    for (int day = 1; day <= platform::days_in_month(leap_year, month); ++day)
        day_list_->addItem(QString::number(day));
    day_list_->setCurrentIndex(std::clamp(chosen, 0, day_list_->count() - 1));
}

void HolidayListPart::add_chosen() {
    const std::string day = std::to_string(day_list_->currentIndex() + 1) + "." +
                            std::to_string(month_list_->currentIndex() + 1);
    if (listed(day)) {
        QMessageBox::warning(this, QStringLiteral("Номера и праздники"),
                             QStringLiteral("%1 уже есть в списке.").arg(holiday_item_text(day)));
        return;
    }
    entries_.push_back(day);
    sort_by_date(entries_);
    const auto at = std::find(entries_.begin(), entries_.end(), day);
    show_entries(static_cast<int>(at - entries_.begin()));
}

void HolidayListPart::remove_selected() {
    const int row = list_->currentRow();
    if (row < 0) return;
    entries_.erase(entries_.begin() + row);
    show_entries(std::min(row, static_cast<int>(entries_.size()) - 1));
}

void HolidayListPart::add_public_holidays() {
    for (const std::string& day : core::russian_public_holidays())
        if (!listed(day)) entries_.push_back(day);
    sort_by_date(entries_);
    show_entries(list_->currentRow());
}

bool HolidayListPart::listed(const std::string& day) const {
    const storage::DayMonth date = storage::read_holiday(day);
    for (const std::string& entry : entries_)
        if (storage::read_holiday(entry) == date) return true;
    return false;
}

void HolidayListPart::show_entries(int selected) {
    list_->clear();
    for (const std::string& entry : entries_) list_->addItem(holiday_item_text(entry));
    list_->setCurrentRow(selected);
}

}  // namespace movira::ui
