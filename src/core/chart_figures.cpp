#include "core/chart_figures.h"

#include <algorithm>

#include "core/call_log.h"
#include "core/tariff.h"
#include "platform/civil_date.h"

namespace movira::core {

using namespace std::chrono;

namespace {

sys_days first_of(int year, int month) {
    return sys_days(std::chrono::year(year) / static_cast<unsigned>(month) / 1);
}

// The archive's days of the figures' year, each value divided by `unit`.
void add_days(YearFigures& figures, const ArchiveDays& archive, Figure figure, double unit) {
    const auto before = [](const ArchiveDay& d, sys_days date) { return d.date < date; };
    const sys_days end = first_of(figures.year() + 1, 1);
    for (auto at = std::lower_bound(archive.days.begin(), archive.days.end(),
                                    first_of(figures.year(), 1), before);
         at != archive.days.end() && at->date < end; ++at)
        figures.add(at->date, figure, at->amount / unit);
}

}  // namespace

YearFigures::YearFigures(int year)
    : year_(year),
      first_(first_of(year, 1)),
      days_(static_cast<std::size_t>((first_of(year + 1, 1) - first_).count())) {}

std::span<const FigureValues> YearFigures::month(int month) const {
    if (month < 1 || month > 12) return {};
    const auto from = static_cast<std::size_t>((first_of(year_, month) - first_).count());
    return std::span(days_).subspan(
        from, static_cast<std::size_t>(platform::days_in_month(year_, month)));
}

FigureValues YearFigures::month_sum(int month) const {
    FigureValues sum{};
    for (const FigureValues& day : this->month(month))
        for (std::size_t figure = 0; figure < figure_count; ++figure) sum[figure] += day[figure];
    return sum;
}

bool YearFigures::any(Figure figure) const {
    return std::any_of(days_.begin(), days_.end(),
                       [figure](const FigureValues& day) { return value_of(day, figure) != 0; });
}

void YearFigures::add(sys_days date, Figure figure, double value) {
    if (date < first_) return;
    const auto index = static_cast<std::size_t>((date - first_).count());
    if (index < days_.size()) days_[index][static_cast<std::size_t>(figure)] += value;
}

YearFigures year_figures(const ArchiveDays& archive, const ArchiveDays& volume,
                         const MeterFiles& files, int year) {
    YearFigures figures(year);
    add_days(figures, archive, Figure::money, 1);
    add_days(figures, volume, Figure::megabytes, kib_per_mb);

    CallLogReader calls(files);
    for (CallRecord call; calls.next(call);) {
        if (call.start.year != year) continue;
        const year_month_day begun{std::chrono::year(call.start.year),
                                   month(static_cast<unsigned>(call.start.month)),
                                   day(static_cast<unsigned>(call.start.day))};
        if (begun.ok()) figures.add(sys_days(begun), Figure::minutes, call.minutes);
    }
    return figures;
}

}  // namespace movira::core
