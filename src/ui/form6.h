#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;

namespace movira::ui {

// The month limit and the bill's day. On "ОК" the window hands both to `take`.
class Form6 final : public QDialog {
    Q_OBJECT

public:
    using Take = std::function<void(float month_limit, int bill_day)>;

    Form6(float month_limit, int bill_day, char decimal_separator, Take take,
          QWidget* parent = nullptr);

private:
    void Command1_Click();

    const Take take_;
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
};

}  // namespace movira::ui
