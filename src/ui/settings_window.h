#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/meter_state.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace movira::ui {

class ValueBox;
struct RefusedBox;

// The tariff settings window: edits copies of the two rate tables, the percent, the local
// rate, the fee, the minimum and the steps per call; "ОК" takes them into the meter and into
// tariffs.ini. A box whose text the value rule refuses is named in a line under the frame, and "ОК"
// then takes nothing and leaves the window open.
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

    // A number's own tariff: the frame says that its tables are its own, and a button fills
    // the boxes with the main tariff's values, which "ОК" then takes as any others.
    void offer_main_tariff(const std::string& number, const core::TariffValues& main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build_frame();
    void build_call_row(QWidget& frame);
    // The steps of the charge, below the buttons: a scheme to choose and its two values.
    void build_step_row();
    void show_step_scheme();
    void fill_boxes();
    void show_chosen_table();
    void take_rate(int hour);
    void focus_first_rate();
    void take_values();
    void show_refusals();
    std::vector<RefusedBox> refused_boxes() const;
    // Every number box with the name the window's line gives it, in the order Tab meets them.
    std::vector<std::pair<const ValueBox*, QString>> named_boxes() const;
    // The value of a box: what it was filled with, or what the user made of it.
    float box_value(const ValueBox& box, float filled) const;

    core::HourTable* shown_copy();  // null when the list names neither table
    // The texts of the hours of the shown table that the rule refused.
    std::array<std::optional<QString>, 24>* shown_refused();
    void fill_rate_boxes();
    // The rate in the box of hour source written into the boxes of the hours first to last.
    void copy_rate(int source, int first, int last);
    void name_rate_boxes();
    QString stored_text(float value) const;

    core::TariffValues shown_;  // what the boxes were filled with
    QComboBox* scheme_list_ = nullptr;
    QSpinBox* first_step_box_ = nullptr;
    QSpinBox* step_box_ = nullptr;
    const Take take_;
    const char decimal_separator_;
    core::HourTable work_copy_{};
    core::HourTable holiday_copy_{};
    // A refused rate stays in its table's list, so that it is named and shown again when
    // the other table has been looked at.
    std::array<std::optional<QString>, 24> work_refused_{};
    std::array<std::optional<QString>, 24> holiday_refused_{};

    QGroupBox* frame_ = nullptr;
    QComboBox* table_list_ = nullptr;
    std::array<ValueBox*, 24> rate_boxes_{};
    ValueBox* percent_box_ = nullptr;
    ValueBox* local_rate_box_ = nullptr;
    ValueBox* fee_box_ = nullptr;
    ValueBox* minimum_box_ = nullptr;
    QLabel* refusal_line_ = nullptr;
};

}  // namespace movira::ui
