#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "core/meter_state.h"

class QComboBox;
class QLineEdit;

namespace movira::ui {

class ValueBox;

// The tariff settings window: edits copies of the two rate tables, the percent, the local
// rate, the fee and the minimum per call; "ОК" takes them into the meter and into tariffs.ini.
class SettingsWindow final : public QDialog {
    Q_OBJECT

public:
    // What "ОК" does with the values the window was left with; false when they could not be
    // taken, and the window stays open on them.
    using Take = std::function<bool(const core::TariffValues&)>;

    // Opens the window of the billed numbers and the holidays over the given one.
    using OpenNumbers = std::function<void(QWidget& over)>;

    // The main tariff: "ОК" stores it and takes it into the meter, or says that it could not. With
    // open_numbers, a link in the free corner below the frame opens the numbers window.
    SettingsWindow(core::MeterState& state, QWidget* parent = nullptr,
                   OpenNumbers open_numbers = {});
    // Any tariff, a number's own among them: "ОК" hands the values to take. The boxes show
    // amounts with the separator the files are written with.
    SettingsWindow(const core::TariffValues& start, Take take, char decimal_separator,
                   QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build_frame();
    void build_call_row(QWidget& frame);
    void fill_boxes();
    void show_chosen_table();
    void take_rate(int hour);
    void focus_first_rate();
    void take_values();

    core::HourTable* shown_copy();  // null when the list names neither table
    void fill_rate_boxes(const core::HourTable& copy);
    // The rate in the box of hour source written into the boxes of the hours first to last.
    void copy_rate(int source, int first, int last);
    void name_rate_boxes();
    QString stored_text(float value) const;

    const core::TariffValues start_;
    const Take take_;
    const char decimal_separator_;
    core::HourTable work_copy_{};
    core::HourTable holiday_copy_{};
    // While the window fills the boxes itself: its exact values are not read back.
    bool filling_ = false;

    QComboBox* table_list_ = nullptr;
    std::array<ValueBox*, 24> rate_boxes_{};
    QLineEdit* percent_box_ = nullptr;
    QLineEdit* local_rate_box_ = nullptr;
    QLineEdit* fee_box_ = nullptr;
    QLineEdit* minimum_box_ = nullptr;
};

}  // namespace movira::ui
