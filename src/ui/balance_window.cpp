#include "ui/balance_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

namespace {

QLabel* add_text(QDialog& window, const char* name, const TwipsPlace& place) {
    QLabel* label = add_label(window, {QString::fromUtf8(name), {}, place});
    // The network's words, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QString two_digits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString balance_state_text(const BalanceService& balance) {
    const QString code = QString::fromStdString(balance.code());
    switch (balance.state()) {
        case BalanceState::idle:
        case BalanceState::answered:
            return {};
        case BalanceState::waiting:
            return QStringLiteral("Запрос %1 отправлен, ждём ответа оператора (до %2 с)…")
                .arg(code)
                .arg(balance.timeout_seconds());
        case BalanceState::timed_out:
            return QStringLiteral("Оператор не ответил на запрос %1 за %2 с. Попробуйте ещё раз.")
                .arg(code)
                .arg(balance.timeout_seconds());
        case BalanceState::refused:
            return QStringLiteral("Модем отказался отправить запрос %1: %2")
                .arg(code, QString::fromStdString(balance.refusal()));
        case BalanceState::no_modem:
            return QStringLiteral(
                "Модем не найден: ModemManager не видит модема, который может отправить запрос.");
        case BalanceState::no_code:
            return QStringLiteral(
                "Код запроса баланса для этого оператора неизвестен. Задайте его в tariffs.ini: "
                "раздел [balance], ключ ussd (например, ussd=*100#).");
    }
    return {};
}

BalanceWindow::BalanceWindow(BalanceService& balance, QWidget* parent)
    : QDialog(parent), balance_(balance) {
    setObjectName(QStringLiteral("FormBalance"));
    setWindowTitle(QStringLiteral("Баланс"));
    make_fixed_window(*this, 5535, 3000);

    add_label(
        *this,
        {QStringLiteral("Label1"), QStringLiteral("Ответ оператора:"), {120, 120, 5295, 255}});
    answer_ = add_text(*this, "Label2", {120, 420, 5295, 1095});
    answer_->setAccessibleName(QStringLiteral("Ответ оператора"));
    answered_at_ = add_text(*this, "Label3", {120, 1560, 5295, 255});
    state_ = add_text(*this, "Label4", {120, 1860, 5295, 555});

    ask_again_ = add_button(*this, QStringLiteral("Command1"), QStringLiteral("Запросить снова"),
                            {2400, 2520, 1455, 375}, EnterKey::presses_focused_button);
    QPushButton* close = add_button(*this, QStringLiteral("Command2"), QStringLiteral("Закрыть"),
                                    {3960, 2520, 1455, 375}, EnterKey::is_default);
    connect(ask_again_, &QPushButton::clicked, this, [this] { balance_.ask(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(&balance_, &BalanceService::changed, this, &BalanceWindow::show_state);

    // The user asked by opening it.
    if (balance_.state() != BalanceState::waiting) balance_.ask();
    show_state();
}

void BalanceWindow::show_state() {
    const std::optional<core::BalanceAnswer> last = balance_.last_answer();
    if (last) {
        answer_->setText(QString::fromStdString(last->text));
        const platform::LocalTime& t = last->time;
        answered_at_->setText(QStringLiteral("Получен %1.%2.%3 в %4:%5:%6 на запрос %7")
                                  .arg(two_digits(t.day), two_digits(t.month))
                                  .arg(t.year)
                                  .arg(two_digits(t.hour), two_digits(t.minute),
                                       two_digits(t.second), QString::fromStdString(last->code)));
    } else {
        answer_->setText(QStringLiteral("Ответа ещё не было."));
        answered_at_->clear();
    }
    state_->setText(balance_state_text(balance_));
    ask_again_->setEnabled(balance_.state() != BalanceState::waiting);
}

}  // namespace movira::ui
