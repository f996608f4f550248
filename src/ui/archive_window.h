#pragma once

#include <QDialog>

#include <array>

#include "core/day_kind.h"
#include "core/meter_state.h"
#include "platform/local_clock.h"

class QComboBox;
class QLabel;

namespace movira::ui {

// The archive window: one month of daily amounts from archive.ini, and their total; the days
// priced as days off are marked.
class ArchiveWindow final : public QDialog {
    Q_OBJECT

public:
    ArchiveWindow(const core::MeterState& state, const platform::Clock& clock,
                  QWidget* parent = nullptr);

    // Fills the day rows and the total for the month and year the two lists select.
    void show_days();

private:
    struct DayRow {
        QLabel* number = nullptr;
        QLabel* weekday = nullptr;
        QLabel* amount = nullptr;
        QLabel* unit = nullptr;
    };

    void build_frame(int last_year);
    // Selects today's month and year and shows its days.
    void open_on(const platform::LocalTime& today);
    int shown_year() const;
    void mark_day(const DayRow& row, core::DayKind kind);

    const core::MeterState& state_;
    QComboBox* month_list_ = nullptr;
    QComboBox* year_list_ = nullptr;
    std::array<DayRow, 31> rows_{};  // index = day - 1
    QLabel* total_ = nullptr;
};

}  // namespace movira::ui
