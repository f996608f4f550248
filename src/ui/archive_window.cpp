#include "ui/archive_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

#include "core/archive_month.h"
#include "core/day_kind.h"
#include "core/traffic_bill.h"
#include "platform/civil_date.h"
#include "ui/archive_chart.h"
#include "ui/bar_chart.h"
#include "ui/bill_tip.h"
#include "ui/day_rows.h"
#include "ui/format_amount.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

static constexpr int first_year = 2004;
static constexpr QColor day_number_blue(0, 0, 192);
static constexpr QColor day_off_red(192, 0, 0);
static constexpr QColor warning_red(160, 0, 0);

namespace {

enum class ChartView { month, year };

std::chrono::sys_days date_of(const platform::LocalTime& time) {
    using namespace std::chrono;
    return sys_days(year(time.year) / static_cast<unsigned>(time.month) /
                    static_cast<unsigned>(time.day));
}

}  // namespace

ArchiveWindow::ArchiveWindow(const core::MeterState& state, const platform::Clock& clock,
                             QWidget* parent)
    : QDialog(parent), state_(state), today_(date_of(clock.now())) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Архив"));
    // 6120 twips wider than the table alone, for the chart's frame at its right.
    make_fixed_window(*this, 11430, 6495);
    const platform::LocalTime today = clock.now();
    // The list reaches the current year, whose days the meter is writing now.
    build_frame(std::max(2010, today.year));
    build_chart_frame();
    auto* ok = add_button(*this, QStringLiteral("Command1"), QStringLiteral("OK"),
                          {3720, 6000, 1455, 375}, EnterKey::presses_nothing);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    open_on(today);
    // Connected after the opening selections, so that the table is filled once: a new
    // selection refills it at once.
    connect(month_list_, &QComboBox::currentIndexChanged, this, &ArchiveWindow::show_days);
    connect(year_list_, &QComboBox::currentIndexChanged, this, &ArchiveWindow::show_days);
    connect(figure_list_, &QComboBox::currentIndexChanged, this, &ArchiveWindow::show_chart);
    connect(view_list_, &QComboBox::currentIndexChanged, this, &ArchiveWindow::show_chart);
    connect(chart_, &BarChart::current_changed, this, &ArchiveWindow::show_bar);
    connect(chart_, &BarChart::bar_opened, this, &ArchiveWindow::open_bar);
}

void ArchiveWindow::build_chart_frame() {
    QGroupBox& frame = *add_control<QGroupBox>(*this, QStringLiteral("Frame2"),
                                               {5400, 120, 5910, 5775}, QStringLiteral("График:"));
    figure_list_ = add_control<QComboBox>(frame, QStringLiteral("Combo3"), {240, 360, 1335, 315});
    figure_list_->setAccessibleName(QStringLiteral("Что показывают столбики"));
    for (const FigureLook& look : figure_looks(false))
        figure_list_->addItem(QString::fromUtf8(look.name));
    view_list_ = add_control<QComboBox>(frame, QStringLiteral("Combo4"), {1680, 360, 2175, 315});
    view_list_->setAccessibleName(QStringLiteral("Столбики за"));
    view_list_->addItems({QStringLiteral("Месяц по дням"), QStringLiteral("Год по месяцам")});

    chart_ = add_control<BarChart>(frame, QStringLiteral("Chart1"), {240, 780, 5430, 3840});
    bar_line_ = add_label(frame, {QStringLiteral("Label9"), {}, {240, 4680, 5430, 435}});
    bar_line_->setWordWrap(true);
    bill_line_ = add_label(frame, {QStringLiteral("Label10"), {}, {240, 5160, 5430, 495}});
    bill_line_->setWordWrap(true);
}

void ArchiveWindow::offer_figures(bool traffic) {
    if (traffic == traffic_) return;
    traffic_ = traffic;
    // Quietly: show_days draws the chart once, afterwards.
    const QSignalBlocker quiet(figure_list_);
    const int megabytes = static_cast<int>(core::figure_count) - 1;
    if (traffic) {
        figure_list_->addItem(QString::fromUtf8(figure_looks(true).back().name));
        return;
    }
    // Megabytes no longer offered give way to money.
    if (figure_list_->currentIndex() == megabytes) figure_list_->setCurrentIndex(0);
    figure_list_->removeItem(megabytes);
}

void ArchiveWindow::show_chart() {
    if (!figures_) return;
    const std::span<const FigureLook> offered = figure_looks(traffic_);
    const FigureLook& look =
        offered[static_cast<std::size_t>(std::max(figure_list_->currentIndex(), 0))];
    const core::Figure figure = look.figure;
    const QString name = QString::fromUtf8(look.name).toLower();
    const int year = figures_->year();
    if (static_cast<ChartView>(view_list_->currentIndex()) == ChartView::year) {
        chart_->show_bars(QStringLiteral("%1 по месяцам %2 года").arg(name).arg(year),
                          year_bars(*figures_, today_, figure, offered), {}, look.text);
    } else {
        const int month = month_list_->currentIndex() + 1;
        std::vector<ChartLine> lines;
        if (figure == core::Figure::money) lines = month_lines(bill_, year, month, rubles);
        if (figure == core::Figure::megabytes)
            lines = month_lines(traffic_bill_, year, month, look.text);
        chart_->show_bars(QStringLiteral("%1 по дням: %2 %3")
                              .arg(name, month_list_->currentText().toLower())
                              .arg(year),
                          month_bars(*figures_, month, state_.calendar, today_, figure, offered),
                          std::move(lines), look.text);
    }
    bar_line_->clear();
}

void ArchiveWindow::show_bar(int index) {
    bar_line_->setText(chart_->bars()[static_cast<std::size_t>(index)].said);
}

void ArchiveWindow::open_bar(int index) {
    if (static_cast<ChartView>(view_list_->currentIndex()) != ChartView::year) return;
    view_list_->setCurrentIndex(static_cast<int>(ChartView::month));
    month_list_->setCurrentIndex(index);
}

void ArchiveWindow::build_frame(int last_year) {
    QGroupBox& frame = *add_control<QGroupBox>(
        *this, QStringLiteral("Frame1"), {120, 120, 5055, 5775}, QStringLiteral("Суммы по дням:"));
    add_label(frame, {QStringLiteral("Label1"),
                      QStringLiteral("Пожалуйста, укажите период:"),
                      {240, 360, 4575, 255},
                      Qt::AlignLeft,
                      navy});

    month_list_ = add_control<QComboBox>(frame, QStringLiteral("Combo1"), {240, 720, 1335, 315});
    month_list_->setAccessibleName(QStringLiteral("Месяц"));
    month_list_->addItems({QStringLiteral("Январь"), QStringLiteral("Февраль"),
                           QStringLiteral("Март"), QStringLiteral("Апрель"), QStringLiteral("Май"),
                           QStringLiteral("Июнь"), QStringLiteral("Июль"), QStringLiteral("Август"),
                           QStringLiteral("Сентябрь"), QStringLiteral("Октябрь"),
                           QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")});
    year_list_ = add_control<QComboBox>(frame, QStringLiteral("Combo2"), {1680, 720, 1335, 315});
    year_list_->setAccessibleName(QStringLiteral("Год"));
    for (int year = first_year; year <= last_year; ++year)
        year_list_->addItem(QString::number(year));

    const auto place_part = [&frame](int day, DayPart part, const QString& caption,
                                     Qt::Alignment alignment, const QColor& colour = {}) {
        return add_label(frame, {control_name(day_part_array(part), day_part_index(day, part)),
                                 caption, day_part_place(day, part), alignment, colour});
    };
    for (int day = 1; day <= 31; ++day) {
        DayRow& row = rows_[day - 1];
        row.number =
            place_part(day, DayPart::number, QString::number(day), Qt::AlignRight, day_number_blue);
        row.weekday = place_part(day, DayPart::weekday, {}, Qt::AlignLeft);
        row.amount = place_part(day, DayPart::amount, {}, Qt::AlignRight);
        row.unit = place_part(day, DayPart::unit, QStringLiteral("р."), Qt::AlignLeft);
    }

    add_label(
        frame,
        {QStringLiteral("Label6"), QStringLiteral("Всего за месяц:"), {1560, 5400, 1575, 255}});
    total_ =
        add_label(frame, {QStringLiteral("Label7"), {}, {3240, 5400, 1215, 255}, Qt::AlignRight});
    add_label(frame, {QStringLiteral("Label8"), QStringLiteral("р."), {4560, 5400, 255, 255}});
}

void ArchiveWindow::open_on(const platform::LocalTime& today) {
    month_list_->setCurrentIndex(today.month - 1);
    // A clock set before the first listed year opens on that year.
    year_list_->setCurrentIndex(std::max(0, today.year - first_year));
    show_days();
}

void ArchiveWindow::mark_day(const DayRow& row, core::DayKind kind) {
    // Days priced as days off in red, as a calendar prints them; what the colour cannot tell a
    // screen reader, the weekday's description does.
    const bool off = kind == core::DayKind::weekend || kind == core::DayKind::day_off;
    paint_text(*row.number, off ? day_off_red : day_number_blue);
    paint_text(*row.weekday, off ? day_off_red : palette().color(QPalette::ButtonText));
    QString said;
    if (kind == core::DayKind::day_off) said = QStringLiteral("праздник или выходной по дате");
    if (kind == core::DayKind::worked) said = QStringLiteral("рабочий день по дате");
    row.weekday->setToolTip(said);
    row.weekday->setAccessibleDescription(said);
}

int ArchiveWindow::shown_year() const { return first_year + year_list_->currentIndex(); }

void ArchiveWindow::show_days() {
    const int month = month_list_->currentIndex() + 1;
    const int year = shown_year();
    const int length = platform::days_in_month(year, month);

    for (int day = 29; day <= 31; ++day) {
        rows_[day - 1].number->setVisible(day <= length);
        rows_[day - 1].unit->setVisible(day <= length);
    }
    for (int day = 1; day <= 31; ++day) {
        rows_[day - 1].weekday->clear();
        if (day > length) rows_[day - 1].amount->clear();
    }

    using namespace std::chrono;
    // The shown year, and the bill's period that holds today, wherever that is.
    const core::BillingPeriod period = core::billing_period(today_, state_.bill.bill_day);
    const core::ArchiveSpans read = core::read_archive_spans(
        state_.files,
        {{sys_days(std::chrono::year(year) / 1 / 1), sys_days(std::chrono::year(year) / 12 / 31)},
         {period.first, period.last}});
    const core::ArchiveDays& archive = read.amounts;
    const core::ArchiveMonth shown = core::archive_amounts(archive, year, month);
    for (int day = 1; day <= length; ++day) {
        const DayRow& row = rows_[day - 1];
        row.weekday->setText(weekday_abbreviation(platform::weekday_of(year, month, day)));
        mark_day(row, core::day_kind(state_.calendar, {day, month, year}));
        const float amount = shown.days[static_cast<std::size_t>(day - 1)];
        row.amount->setText(QString::fromStdString(format_amount(amount)));
    }
    total_->setText(QString::fromStdString(format_amount(shown.total)));

    figures_.emplace(core::year_figures(archive, read.volume, state_.files, year));
    bill_ = core::bill_status(archive, state_.bill.month_limit, state_.bill.bill_day, today_);
    traffic_bill_ =
        core::traffic_bill(read.volume, state_.bill.traffic_limit_mb, state_.bill.bill_day, today_);
    offer_figures(figures_->any(core::Figure::megabytes) || state_.bill.traffic_limit_mb > 0);
    const QString pace = pace_line(bill_);
    bill_line_->setText(bill_tip_lines(bill_).isEmpty()
                            ? QString()
                            : forecast_line(bill_) +
                                  (pace.isEmpty() ? QString() : QLatin1Char('\n') + pace));
    paint_text(*bill_line_, pace_warns(bill_) || bill_.over_limit()
                                ? warning_red
                                : palette().color(QPalette::ButtonText));
    show_chart();
}

}  // namespace movira::ui
