#pragma once

#include <QDialog>

#include "ui/balance_service.h"

class QLabel;
class QPushButton;

namespace movira::ui {

// "Баланс": the operator's last answer to the balance code and its time, and where the
// request stands. Opening it (the menu's "Баланс…") sends the code; "Запросить снова" sends it
// again. The answer is the network's text and is shown as plain text only.
class BalanceWindow final : public QDialog {
    Q_OBJECT

public:
    BalanceWindow(BalanceService& balance, QWidget* parent = nullptr);

private:
    void show_state();

    BalanceService& balance_;
    QLabel* answer_ = nullptr;
    QLabel* answered_at_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* ask_again_ = nullptr;
};

// The line that says where a request stands; "" for an answer.
QString balance_state_text(const BalanceService& balance);

}  // namespace movira::ui
