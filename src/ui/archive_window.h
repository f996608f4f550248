#pragma once

#include <QDialog>

#include <array>
#include <chrono>
#include <optional>

#include "core/bill_status.h"
#include "core/chart_figures.h"
#include "core/day_kind.h"
#include "core/meter_state.h"
#include "platform/local_clock.h"

class QComboBox;
class QLabel;

namespace movira::ui {

class BarChart;

// The archive window: one month of daily amounts from archive.ini, and their total; the days
// priced as days off are marked. Beside them the same as bars, the month's days or the
// year's months, of money, minutes or, where there is traffic, megabytes; under the bars the
// bill's forecast and pace.
class ArchiveWindow final : public QDialog {
    Q_OBJECT

public:
    ArchiveWindow(const core::MeterState& state, const platform::Clock& clock,
                  QWidget* parent = nullptr);

    // Fills the day rows and the total for the month and year the two lists select, and
    // the chart: archive.ini and calls.csv are read once here, never when the chart paints.
    void show_days();

private:
    struct DayRow {
        QLabel* number = nullptr;
        QLabel* weekday = nullptr;
        QLabel* amount = nullptr;
        QLabel* unit = nullptr;
    };

    void build_frame(int last_year);
    void build_chart_frame();
    // Megabytes in the figure list or not, the other choices kept.
    void offer_figures(bool traffic);
    // The chart of the figures read last, as the figure and the view lists choose.
    void show_chart();
    void show_bar(int index);
    void open_bar(int index);
    // Selects today's month and year and shows its days.
    void open_on(const platform::LocalTime& today);
    int shown_year() const;
    void mark_day(const DayRow& row, core::DayKind kind);

    const core::MeterState& state_;
    QComboBox* month_list_ = nullptr;
    QComboBox* year_list_ = nullptr;
    std::array<DayRow, 31> rows_{};  // index = day - 1
    QLabel* total_ = nullptr;

    const std::chrono::sys_days today_;
    std::optional<core::YearFigures> figures_;
    core::BillStatus bill_;
    core::BillStatus traffic_bill_;  // in MB
    bool traffic_ = false;           // megabytes are offered
    QComboBox* figure_list_ = nullptr;
    QComboBox* view_list_ = nullptr;
    BarChart* chart_ = nullptr;
    QLabel* bar_line_ = nullptr;
    QLabel* bill_line_ = nullptr;
};

}  // namespace movira::ui
