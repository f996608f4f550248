#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "core/bill_status.h"
#include "core/meter_state.h"

class QComboBox;
class QLabel;

namespace movira::ui {

class ValueBox;

// The month limit, the traffic limit and the bill's day. On "ОК" the window hands them to
// `take`; a limit the value rule refuses is named in a line under the frame, and "ОК" then
// takes nothing. It stays open, saying so, when `take` could not write them into the
// tariffs.ini of `folder`. Under its buttons, the bill as it stands (`status`): the forecast
// and the pace to the limit in force.
class LimitWindow final : public QDialog {
    Q_OBJECT

public:
    using Take = std::function<bool(const core::BillSettings& bill)>;
    // The money limit and the day alone, the traffic limit kept as none.
    using TakeMoney = std::function<bool(float month_limit, int bill_day)>;

    LimitWindow(const core::BillSettings& bill, char decimal_separator, Take take,
                const std::string& folder, const core::BillStatus& status = {},
                QWidget* parent = nullptr);
    LimitWindow(float month_limit, int bill_day, char decimal_separator, TakeMoney take,
                const std::string& folder, const core::BillStatus& status = {},
                QWidget* parent = nullptr);

private:
    void take_values();
    void show_refusal();

    const core::BillSettings bill_;
    const Take take_;
    const QString folder_;
    ValueBox* limit_box_ = nullptr;
    ValueBox* traffic_box_ = nullptr;
    QComboBox* day_list_ = nullptr;
    QLabel* refusal_line_ = nullptr;
};

}  // namespace movira::ui
