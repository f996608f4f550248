#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;

namespace movira::ui {

// The month limit and the bill's day. On "ОК" the window hands both to `take`.
class LimitWindow final : public QDialog {
    Q_OBJECT

public:
    using Take = std::function<void(float month_limit, int bill_day)>;

    LimitWindow(float month_limit, int bill_day, char decimal_separator, Take take,
                QWidget* parent = nullptr);

private:
    void take_values();

    const Take take_;
    QLineEdit* limit_box_ = nullptr;
    QComboBox* day_list_ = nullptr;
};

}  // namespace movira::ui
