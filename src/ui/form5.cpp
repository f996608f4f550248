/*
 * Shows one month of the archive as a table of 31 day rows with a total below. The constructor
 * makes every control first, then selects the current month and year and fills the table, and only
 * then connects the two lists to show_days. From there each new selection runs show_days, which
 * works out the month's length, blanks what does not belong to it and writes weekdays and amounts
 * into the same labels again. The window keeps no amounts itself, only the labels and a reference
 * to the meter's state.
 */
#include "ui/form5.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "core/archive_month.h"
#include "platform/civil_date.h"
#include "ui/day_rows.h"
#include "ui/format_amount.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

// The year behind index 0 of Combo2. Filling the list, selecting the opening year and shown_year
// all count from it, so index 6 is 2010 in all three.
static constexpr int first_year = 2004;

// The state is held by reference and read again at every refill, so it must outlive the window.
Form5::Form5(const core::MeterState& state, const platform::Clock& clock, QWidget* parent)
    : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("Архив"));
    make_fixed_window(*this, 5310, 6495);
    // The clock is read once, so the end of the year list and the opening selection come from the
    // same moment, even around New Year.
    const platform::LocalTime today = clock.now();
    // The list reaches the current year, whose days the meter is writing now.
    build_frame(std::max(2010, today.year));
    auto* ok = add_button(*this, QStringLiteral("Command1"), QStringLiteral("OK"),
                          {3720, 6000, 1455, 375}, EnterKey::presses_nothing);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    Form_Load(today);
    // Combo1_click and Combo2_Click, connected after the opening selections so that the
    // table is filled once: a new selection refills it at once.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form5::show_days);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Form5::show_days);
}

// Must run before Form_Load and show_days, which use the list and label pointers set here without
// testing them for null.
void Form5::build_frame(int last_year) {
    QGroupBox& frame =
        *add_control<QGroupBox>(*this, QStringLiteral("Frame1"), {120, 120, 5055, 5775},
                                QStringLiteral("Детализация соединений"));
    add_label(frame, {QStringLiteral("Label1"),
                      QStringLiteral("Пожалуйста, укажите период:"),
                      {240, 360, 4575, 255},
                      Qt::AlignLeft,
                      navy});

    Combo1 = add_control<QComboBox>(frame, QStringLiteral("Combo1"), {240, 720, 1335, 315});
    Combo1->setAccessibleName(QStringLiteral("Месяц"));
    Combo1->addItems({QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
                      QStringLiteral("Апрель"), QStringLiteral("Май"), QStringLiteral("Июнь"),
                      QStringLiteral("Июль"), QStringLiteral("Август"), QStringLiteral("Сентябрь"),
                      QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),
                      QStringLiteral("Декабрь")});
    Combo2 = add_control<QComboBox>(frame, QStringLiteral("Combo2"), {1680, 720, 1335, 315});
    Combo2->setAccessibleName(QStringLiteral("Год"));
    // The years are added without gaps, which lets shown_year turn an index into a year by
    // addition alone.
    for (int year = first_year; year <= last_year; ++year) Combo2->addItem(QString::number(year));

    const auto place_part = [&frame](int day, DayPart part, const QString& caption,
                                     Qt::Alignment alignment, const QColor& colour = {}) {
        return add_label(frame, {control_name(day_part_array(part), day_part_index(day, part)),
                                 caption, day_part_place(day, part), alignment, colour});
    };
    // All 31 rows are made once and reused for every month. The day number and the unit get their
    // final text here; the weekday and the amount start empty and are written by show_days.
    for (int day = 1; day <= 31; ++day) {
        DayRow& row = rows[day - 1];
        row.number = place_part(day, DayPart::number, QString::number(day), Qt::AlignRight,
                                QColor(0, 0, 192));
        row.weekday = place_part(day, DayPart::weekday, {}, Qt::AlignLeft);
        row.amount = place_part(day, DayPart::amount, {}, Qt::AlignRight);
        row.unit = place_part(day, DayPart::unit, QStringLiteral("р."), Qt::AlignLeft);
    }

    add_label(
        frame,
        {QStringLiteral("Label6"), QStringLiteral("Всего за  месяц:"), {1560, 5400, 1575, 255}});
    Label7 =
        add_label(frame, {QStringLiteral("Label7"), {}, {3240, 5400, 1215, 255}, Qt::AlignRight});
    add_label(frame, {QStringLiteral("Label8"), QStringLiteral("р."), {4560, 5400, 255, 255}});
}

void Form5::Form_Load(const platform::LocalTime& today) {
    Combo1->setCurrentIndex(today.month - 1);
    // A clock set before the first listed year opens on that year.
    Combo2->setCurrentIndex(std::max(0, today.year - first_year));
    // Needed because the lists are not connected yet. Even if they were, selecting the index a
    // list already has, such as 0 in January, sends no change signal.
    show_days();
}

int Form5::shown_year() const { return first_year + Combo2->currentIndex(); }

void Form5::show_days() {
    const int month = Combo1->currentIndex() + 1;
    const int year = shown_year();
    const int length = platform::days_in_month(year, month);

    // Every month has at least 28 days, so only these three rows ever come and go. The flag is set
    // both ways, so a row hidden for February returns for March.
    for (int day = 29; day <= 31; ++day) {
        rows[day - 1].number->setVisible(day <= length);
        rows[day - 1].unit->setVisible(day <= length);
    }
    // In a 28-day February rows 29 to 31 lose their weekday and amount here. Amounts of the days
    // within the month are left alone, as the loop below overwrites each of them.
    for (int day = 1; day <= 31; ++day) {
        rows[day - 1].weekday->clear();
        if (day > length) rows[day - 1].amount->clear();
    }

    const core::ArchiveMonth shown = core::archive_amounts(state_.app_dir, year, month);
    for (int day = 1; day <= length; ++day) {
        const DayRow& row = rows[day - 1];
        row.weekday->setText(weekday_abbreviation(platform::weekday_of(year, month, day)));
        const float amount = shown.days[static_cast<std::size_t>(day - 1)];
        row.amount->setText(QString::fromStdString(format_amount(amount)));
    }
    // The total is taken from the same result as the days, not added up from the texts in the
    // rows.
    Label7->setText(QString::fromStdString(format_amount(shown.total)));
}

}  // namespace movira::ui
