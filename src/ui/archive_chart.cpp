#include "ui/archive_chart.h"

#include <array>

#include "core/bill_pace.h"
#include "core/day_kind.h"
#include "platform/civil_date.h"
#include "ui/bill_tip.h"
#include "ui/day_rows.h"

namespace movira::ui {

using namespace std::chrono;

namespace {

QString minutes_text(double minutes) {
    return QString::number(static_cast<long long>(minutes)) + QStringLiteral(" мин.");
}

QString megabytes_text(double mb) { return megabytes(mb * 1024 * 1024); }

// Megabytes last: without traffic the list is the first two.
constexpr std::array<FigureLook, core::figure_count> looks = {{
    {core::Figure::money, "Деньги", rubles},
    {core::Figure::minutes, "Минуты", minutes_text},
    {core::Figure::megabytes, "Мегабайты", megabytes_text},
}};

constexpr std::array<const char*, 12> month_of_day = {"января",   "февраля", "марта",  "апреля",
                                                      "мая",      "июня",    "июля",   "августа",
                                                      "сентября", "октября", "ноября", "декабря"};
constexpr std::array<const char*, 12> month_name = {"январь",   "февраль", "март",   "апрель",
                                                    "май",      "июнь",    "июль",   "август",
                                                    "сентябрь", "октябрь", "ноябрь", "декабрь"};
constexpr std::array<const char*, 12> month_label = {"янв", "фев", "мар", "апр", "май", "июн",
                                                     "июл", "авг", "сен", "окт", "ноя", "дек"};

QString kind_said(core::DayKind kind) {
    switch (kind) {
        case core::DayKind::weekend:
            return QStringLiteral(", выходной");
        case core::DayKind::day_off:
            return QStringLiteral(", праздник или выходной по дате");
        case core::DayKind::worked:
            return QStringLiteral(", рабочий день по дате");
        case core::DayKind::working:
            break;
    }
    return {};
}

sys_days date_of(int year, int month, int day) {
    return sys_days(std::chrono::year(year) / static_cast<unsigned>(month) /
                    static_cast<unsigned>(day));
}

}  // namespace

std::span<const FigureLook> figure_looks(bool traffic) {
    return std::span(looks).first(traffic ? looks.size() : looks.size() - 1);
}

QString figures_said(const core::FigureValues& values, std::span<const FigureLook> offered) {
    QStringList said;
    for (const FigureLook& look : offered) said << look.text(core::value_of(values, look.figure));
    return said.join(QStringLiteral(", "));
}

std::vector<ChartBar> month_bars(const core::YearFigures& figures, int month,
                                 const core::DayCalendar& calendar, sys_days today,
                                 core::Figure figure, std::span<const FigureLook> offered) {
    std::vector<ChartBar> bars;
    const int year = figures.year();
    const auto days = figures.month(month);
    for (std::size_t at = 0; at < days.size(); ++at) {
        const int day = static_cast<int>(at) + 1;
        const core::DayKind kind = core::day_kind(calendar, {day, month, year});
        const bool is_today = date_of(year, month, day) == today;
        bars.push_back(
            {QString::number(day),
             QStringLiteral("%1 %2, %3%4%5: %6")
                 .arg(day)
                 .arg(QString::fromUtf8(month_of_day[static_cast<std::size_t>(month - 1)]))
                 .arg(weekday_abbreviation(platform::weekday_of(year, month, day)))
                 .arg(kind_said(kind), is_today ? QStringLiteral(", сегодня") : QString(),
                      figures_said(days[at], offered)),
             core::value_of(days[at], figure),
             kind == core::DayKind::weekend || kind == core::DayKind::day_off, is_today});
    }
    return bars;
}

std::vector<ChartLine> month_lines(const core::BillStatus& bill, int year, int month,
                                   QString (*text)(double value)) {
    const auto pace = core::bill_pace(bill);
    if (!pace) return {};
    const sys_days first = date_of(year, month, 1);
    const sys_days last = date_of(year, month, platform::days_in_month(year, month));
    const auto index = [first](sys_days day) { return static_cast<int>((day - first).count()); };
    std::vector<ChartLine> lines;
    const sys_days share_from = std::max(first, bill.period.first);
    const sys_days share_to = std::min(last, bill.period.last);
    if (share_from > share_to) return lines;
    lines.push_back({index(share_from), index(share_to), core::limit_per_day(bill), false,
                     QStringLiteral("предел в день: ") + text(core::limit_per_day(bill))});
    const sys_days pace_from = std::max(first, bill.day);
    if (pace_from <= share_to)
        lines.push_back({index(pace_from), index(share_to), pace->per_day, true,
                         QStringLiteral("можно в день: ") + text(pace->per_day)});
    return lines;
}

std::vector<ChartBar> year_bars(const core::YearFigures& figures, sys_days today,
                                core::Figure figure, std::span<const FigureLook> offered) {
    std::vector<ChartBar> bars;
    const year_month_day now(today);
    for (int month = 1; month <= 12; ++month) {
        const core::FigureValues sum = figures.month_sum(month);
        const bool current = static_cast<int>(now.year()) == figures.year() &&
                             static_cast<unsigned>(now.month()) == static_cast<unsigned>(month);
        bars.push_back({QString::fromUtf8(month_label[static_cast<std::size_t>(month - 1)]),
                        QStringLiteral("%1 %2%3: %4")
                            .arg(QString::fromUtf8(month_name[static_cast<std::size_t>(month - 1)]))
                            .arg(figures.year())
                            .arg(current ? QStringLiteral(", текущий месяц") : QString(),
                                 figures_said(sum, offered)),
                        core::value_of(sum, figure), false, current});
    }
    return bars;
}

}  // namespace movira::ui
