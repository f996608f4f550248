#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;

namespace movira::ui {

class ValueBox;

// The month limit and the bill's day. On "ОК" the window hands both to `take`; a limit the
// value rule refuses is named in a line under the frame, and "ОК" then takes nothing. It
// stays open, saying so, when `take` could not write them into the tariffs.ini of `folder`.
class LimitWindow final : public QDialog {
    Q_OBJECT

public:
    using Take = std::function<bool(float month_limit, int bill_day)>;

    LimitWindow(float month_limit, int bill_day, char decimal_separator, Take take,
                const std::string& folder, QWidget* parent = nullptr);

private:
    void take_values();
    void show_refusal();

    const float month_limit_;
    const Take take_;
    const QString folder_;
    ValueBox* limit_box_ = nullptr;
    QComboBox* day_list_ = nullptr;
    QLabel* refusal_line_ = nullptr;
};

}  // namespace movira::ui
