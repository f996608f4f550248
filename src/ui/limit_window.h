#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLineEdit;

namespace movira::ui {

// The month limit and the bill's day. On "ОК" the window hands both to `take`, and stays open,
// saying so, when `take` could not write them into the tariffs.ini of `folder`.
class LimitWindow final : public QDialog {
    Q_OBJECT

public:
    using Take = std::function<bool(float month_limit, int bill_day)>;

    LimitWindow(float month_limit, int bill_day, char decimal_separator, Take take,
                const std::string& folder, QWidget* parent = nullptr);

private:
    void take_values();

    const Take take_;
    const QString folder_;
    QLineEdit* limit_box_ = nullptr;
    QComboBox* day_list_ = nullptr;
};

}  // namespace movira::ui
