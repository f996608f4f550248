#pragma once

#include <QDialog>

#include <array>

#include "core/meter_state.h"
#include "platform/local_clock.h"

class QComboBox;
class QLabel;

namespace movira::ui {

// The archive window: one month of daily amounts from archive.ini, and their total.
class Form5 final : public QDialog {
    Q_OBJECT

public:
    Form5(const core::MeterState& state, const platform::Clock& clock, QWidget* parent = nullptr);

    // Fills the day rows and the total for the month and year the two lists select.
    void show_days();

private:
    struct DayRow {
        QLabel* number = nullptr;   // Label2
        QLabel* weekday = nullptr;  // Label3
        QLabel* amount = nullptr;   // Label4
        QLabel* unit = nullptr;     // Label5
    };

    void build_frame(int last_year);
    void Form_Load(const platform::LocalTime& today);
    int shown_year() const;

    const core::MeterState& state_;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    std::array<DayRow, 31> rows{};  // index = day - 1
    QLabel* Label7 = nullptr;
};

}  // namespace movira::ui
