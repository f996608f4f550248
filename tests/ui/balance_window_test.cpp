// The balance window over a balance service of the test's own: it sends on opening, shows the
// network's text as plain text with its time, and says where a request stands.
#include "ui/balance_window.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace movira::ui {
namespace {

class FakeBalance final : public BalanceService {
public:
    void ask() override {
        ++asked;
        set(BalanceState::waiting);
    }
    BalanceState state() const override { return state_; }
    std::string code() const override { return "*100#"; }
    std::string refusal() const override { return "USSD session already active"; }
    std::optional<core::BalanceAnswer> last_answer() override { return answer; }
    int timeout_seconds() const override { return 30; }

    void set(BalanceState state) {
        state_ = state;
        emit changed();
    }

    int asked = 0;
    std::optional<core::BalanceAnswer> answer;

private:
    BalanceState state_ = BalanceState::idle;
};

QString label_text(const QWidget& window, const char* name) {
    return window.findChild<QLabel*>(name)->text();
}

TEST(BalanceWindowTest, OpeningSendsOnceAndTheAnswerIsShownAsPlainTextWithItsTime) {
    FakeBalance balance;
    BalanceWindow window(balance);
    EXPECT_EQ(balance.asked, 1);
    EXPECT_EQ(label_text(window, "Label4").toStdString(),
              "Запрос *100# отправлен, ждём ответа оператора (до 30 с)…");
    auto* again = window.findChild<QPushButton*>("Command1");
    EXPECT_FALSE(again->isEnabled());

    balance.answer = core::BalanceAnswer{
        {2026, 12, 22, 9, 5, 7, 3}, "*100#", "<b>Баланс</b>: 12 р.\n<a href=x>Тариф</a>"};
    balance.set(BalanceState::answered);
    const auto* answer = window.findChild<QLabel*>("Label2");
    EXPECT_EQ(answer->textFormat(), Qt::PlainText);
    EXPECT_EQ(answer->text().toStdString(), "<b>Баланс</b>: 12 р.\n<a href=x>Тариф</a>");
    EXPECT_EQ(label_text(window, "Label3").toStdString(),
              "Получен 22.12.2026 в 09:05:07 на запрос *100#");
    EXPECT_EQ(label_text(window, "Label4").toStdString(), "");
    EXPECT_TRUE(again->isEnabled());
    again->click();
    EXPECT_EQ(balance.asked, 2);
}

TEST(BalanceWindowTest, EachEndOfARequestIsSaidInRussian) {
    FakeBalance balance;
    BalanceWindow window(balance);
    const struct {
        BalanceState state;
        const char* text;
    } cases[] = {
        {BalanceState::timed_out,
         "Оператор не ответил на запрос *100# за 30 с. Попробуйте ещё раз."},
        {BalanceState::refused,
         "Модем отказался отправить запрос *100#: USSD session already active"},
        {BalanceState::no_modem,
         "Модем не найден: ModemManager не видит модема, который может отправить запрос."},
        {BalanceState::no_code,
         "Код запроса баланса для этого оператора неизвестен. Задайте его в tariffs.ini: раздел "
         "[balance], ключ ussd (например, ussd=*100#)."},
    };
    for (const auto& c : cases) {
        balance.set(c.state);
        EXPECT_EQ(label_text(window, "Label4").toStdString(), c.text);
        EXPECT_EQ(label_text(window, "Label2").toStdString(), "Ответа ещё не было.");
    }
}

TEST(BalanceWindowTest, AWindowOpenedWhileARequestWaitsSendsNothingMore) {
    FakeBalance balance;
    balance.set(BalanceState::waiting);
    BalanceWindow window(balance);
    EXPECT_EQ(balance.asked, 0);
}

}  // namespace
}  // namespace movira::ui
