#pragma once

#include <QString>

#include <chrono>
#include <span>
#include <vector>

#include "core/bill_status.h"
#include "core/chart_figures.h"
#include "core/day_calendar.h"
#include "ui/bar_chart.h"

namespace movira::ui {

// A figure the chart offers: its name in the list and how a value of it reads.
struct FigureLook {
    core::Figure figure;
    const char* name;
    QString (*text)(double value);
};
// The figures the list offers, in its order: money and minutes, and megabytes where there is
// traffic.
std::span<const FigureLook> figure_looks(bool traffic);

// "15 р., 42 мин.": every figure offered of a bar.
QString figures_said(const core::FigureValues& values, std::span<const FigureLook> offered);

// The bars of a month, a day each: days off shaded, today marked.
std::vector<ChartBar> month_bars(const core::YearFigures& figures, int month,
                                 const core::DayCalendar& calendar, std::chrono::sys_days today,
                                 core::Figure figure, std::span<const FigureLook> offered);
// Over the month's days of the bill's period, its limit's share a day, and from today on the
// pace that keeps to the limit, in the figure's text. None without a limit.
std::vector<ChartLine> month_lines(const core::BillStatus& bill, int year, int month,
                                   QString (*text)(double value));
// The bars of a year, a month each, the current month marked.
std::vector<ChartBar> year_bars(const core::YearFigures& figures, std::chrono::sys_days today,
                                core::Figure figure, std::span<const FigureLook> offered);

}  // namespace movira::ui
