// The bill on the desktop: the limit's notifications and marked icon, and the limit window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>

#include "case_name.h"
#include "dialog_test_support.h"
#include "main_window_fixture.h"
#include "ui/limit_window.h"
#include "ui/program_icon.h"
#include "ui/window_look.h"

namespace movira::ui {
namespace {

QImage picture(const QIcon& icon) { return icon.pixmap(22).toImage(); }

class LimitWindowTest : public MainWindowTest {
protected:
    // 3.25 a minute at 9:00 on Tuesday 5 March 2024, and the given limit.
    void limit(const std::string& month) {
        folder_.write_file("tariffs.ini",
                           std::string(billed_tariffs) + "[limit]\nmonth=" + month + "\n");
    }
};

TEST_F(LimitWindowTest, ReachingTheLimitNotifiesOnceAndMarksTheIconRed) {
    limit("3");
    const auto window = make_fast_window();
    EXPECT_EQ(picture(window->tray().icon()), picture(drawn_program_icon()));
    connect_billed_number();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown_notices().empty(); }));
    NoticeWindow* notice = shown_notices().front();
    EXPECT_EQ(notice->windowTitle(), "Мовира: Предел счёта исчерпан");
    EXPECT_EQ(notice->accessibleDescription(),
              "С начала периода: 3 р. из 3 р.\nПрогноз счёта: 20 р.");
    EXPECT_EQ(picture(window->tray().icon()),
              picture(marked_icon(drawn_program_icon(), LimitMark::over)));
    EXPECT_TRUE(window->tray().tip().endsWith("\nПредел 3 р. превышен"))
        << window->tray().tip().toStdString();
    notice->close();
    QTest::qWait(50);  // more watch ticks: the warning is not given again
    EXPECT_TRUE(shown_notices().empty());
    EXPECT_EQ(stored("config.ini", "limit", "warned"), "100");
}

// 3.25 of 62 on the 5th: 58.75 over the 27 days left, the 5th among them.
TEST_F(LimitWindowTest, TheTipSaysThePaceBesideTheForecast) {
    limit("62");
    const auto window = make_fast_window();
    connect_billed_number();
    const QString pace = "\nПрогноз счёта: 20 р.\nМожно тратить 2 р. в день до 31.03";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->tray().tip().endsWith(pace); }))
        << window->tray().tip().toStdString();
}

struct LimitWindowBill {
    const char* name;
    double amount;
    const char* line;
    bool warns;
};

class LimitWindowBillLine : public ::testing::TestWithParam<LimitWindowBill> {};

// Under the buttons, the bill by the limit in force: on the 11th of a 30-day period of 300.
TEST_P(LimitWindowBillLine, SaysTheForecastAndThePace) {
    using namespace std::chrono;
    core::BillStatus bill;
    bill.period = {sys_days(2026y / 4 / 1), sys_days(2026y / 4 / 30)};
    bill.day = sys_days(2026y / 4 / 11);
    bill.amount = GetParam().amount;
    bill.forecast = core::forecast(bill.amount, bill.period, bill.day);
    bill.limit = 300;
    LimitWindow window(
        300, 1, ',', [](float, int) { return true; }, "/nowhere", bill);
    const auto& line = *window.findChild<QLabel*>("Label6");
    EXPECT_EQ(line.text().toStdString(), GetParam().line);
    EXPECT_EQ(line.palette().color(QPalette::WindowText) == QColor(160, 0, 0), GetParam().warns);
    EXPECT_EQ(line.geometry(), twips_rect(240, 3255, 5055, 435));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, LimitWindowBillLine,
    ::testing::Values(
        LimitWindowBill{"Behind", 55, "Прогноз счёта: 150 р.\nМожно тратить 12 р. в день до 30.04",
                        false},
        LimitWindowBill{"Ahead", 165,
                        "Прогноз счёта: 450 р.\nМожно тратить 7 р. в день до 30.04, прогноз "
                        "выше предела",
                        true},
        LimitWindowBill{"Over", 310, "Прогноз счёта: 845 р.\nПредел 300 р. превышен", true}),
    testing::CaseName());

TEST_F(LimitWindowTest, EightyPercentNotifiesAndMarksTheIconInAnotherColour) {
    limit("4");
    const auto window = make_fast_window();
    connect_billed_number();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown_notices().empty(); }));
    EXPECT_EQ(shown_notices().front()->windowTitle(), "Мовира: Израсходовано 80 % предела");
    const QImage near = picture(marked_icon(drawn_program_icon(), LimitMark::near));
    EXPECT_EQ(picture(window->tray().icon()), near);
    EXPECT_NE(near, picture(drawn_program_icon()));
    EXPECT_NE(near, picture(marked_icon(drawn_program_icon(), LimitMark::over)));
}

TEST_F(LimitWindowTest, TheMarkFollowsTheBillsShareOfTheLimit) {
    const struct {
        double amount;
        float limit;
        LimitMark mark;
    } cases[] = {{0, 0, LimitMark::none},  {500, 0, LimitMark::none},   {7.99, 10, LimitMark::none},
                 {8, 10, LimitMark::near}, {9.99, 10, LimitMark::near}, {10, 10, LimitMark::over},
                 {25, 10, LimitMark::over}};
    for (const auto& c : cases) {
        core::BillStatus status;
        status.amount = c.amount;
        status.limit = c.limit;
        EXPECT_EQ(limit_mark(status), c.mark) << c.amount << " of " << c.limit;
    }
}

TEST_F(LimitWindowTest, TheWarningsActionOpensTheLimitWindowAfterItReturns) {
    limit("3");
    const auto window = make_fast_window();
    connect_billed_number();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown_notices().empty(); }));
    NoticeWindow* notice = shown_notices().front();
    auto* act = notice->findChild<QPushButton*>("Act");
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->text(), "Предел счёта…");
    act->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // not inside the click
    bool opened = false;
    // Posted after the action: it runs inside the window the action opens.
    QTimer::singleShot(0, [&] {
        auto* limit_window = qobject_cast<LimitWindow*>(QApplication::activeModalWidget());
        opened = limit_window != nullptr;
        if (limit_window) limit_window->reject();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }));
    EXPECT_TRUE(shown_notices().empty());  // the notice went with its action
}

TEST_F(LimitWindowTest, AStartOverTheLimitShowsTheMarkWithoutANewNotification) {
    limit("10");
    folder_.write_file("archive.ini", "[archive]\n1_3_2024=12\n");
    folder_.write_file("config.ini", "[limit]\nperiod=1_3_2024\nwarned=100\n");
    const auto window = make_fast_window();
    EXPECT_EQ(picture(window->tray().icon()),
              picture(marked_icon(drawn_program_icon(), LimitMark::over)));
    connect_billed_number();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tray().tip().contains("Соединение"); }));
    EXPECT_TRUE(shown_notices().empty());
}

TEST_F(LimitWindowTest, TheBillsDayFollowsMidnight) {
    // Bills from the 6th: on 5 March the period since 6 February holds the 12 of 1 March.
    folder_.write_file("tariffs.ini", std::string(billed_tariffs) + "[limit]\nmonth=10\nday=6\n");
    folder_.write_file("archive.ini", "[archive]\n1_3_2024=12\n");
    const auto window = make_fast_window();
    EXPECT_EQ(picture(window->tray().icon()),
              picture(marked_icon(drawn_program_icon(), LimitMark::over)));
    EXPECT_TRUE(window->tray().tip().contains("превышен"));
    QTest::qWait(20);  // watch ticks of the same day change nothing
    EXPECT_TRUE(window->tray().tip().contains("превышен"));
    clock_.advance_seconds(15 * 3600);  // 0:00 on 6 March: a new period, nothing in it yet
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return picture(window->tray().icon()) == picture(drawn_program_icon()); }));
    EXPECT_FALSE(window->tray().tip().contains("превышен"));
}

TEST_F(LimitWindowTest, TheLimitWindowStoresTheLimitAndTheBillsDay) {
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = make_window();
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Предел счёта…", [](QWidget& modal) {
        auto* limit_window = qobject_cast<LimitWindow*>(&modal);
        ASSERT_NE(limit_window, nullptr);
        limit_window->findChild<QLineEdit*>("Text1")->setText("1 500,5");
        limit_window->findChild<QComboBox*>("Combo1")->setCurrentIndex(30);
        limit_window->findChild<QPushButton*>("Command1")->click();
    }));
    EXPECT_EQ(state_.bill.month_limit, 1500.5f);
    EXPECT_EQ(state_.bill.bill_day, 31);
    EXPECT_EQ(stored("tariffs.ini", "limit", "month"), "1500.5");
    EXPECT_EQ(stored("tariffs.ini", "limit", "day"), "31");
    EXPECT_EQ(stored("tariffs.ini", "phones", "1"), "5551234");
}

TEST_F(LimitWindowTest, TheTrafficLimitIsStoredBesideTheMoneyLimitAndKeptByIt) {
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = make_window();
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Предел счёта…", [](QWidget& modal) {
        auto& limit_window = dynamic_cast<LimitWindow&>(modal);
        limit_window.findChild<QLineEdit*>("Text2")->setText("2 048,5");
        limit_window.findChild<QPushButton*>("Command1")->click();
    }));
    EXPECT_EQ(state_.bill.traffic_limit_mb, 2048.5f);
    EXPECT_EQ(stored("tariffs.ini", "limit", "mb"), "2048.5");
    // A change of the money limit alone leaves the traffic limit as it was.
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Предел счёта…", [](QWidget& modal) {
        auto& limit_window = dynamic_cast<LimitWindow&>(modal);
        EXPECT_EQ(limit_window.findChild<QLineEdit*>("Text2")->text(), "2048.5");
        limit_window.findChild<QLineEdit*>("Text1")->setText("20");
        limit_window.findChild<QPushButton*>("Command1")->click();
    }));
    EXPECT_EQ(stored("tariffs.ini", "limit", "mb"), "2048.5");
    EXPECT_EQ(state_.bill.month_limit, 20.0f);
}

TEST(LimitWindowValue, ATrafficLimitThatIsNoNumberIsNamedAndNothingIsTaken) {
    bool taken = false;
    LimitWindow window(
        core::BillSettings{10, 1, 5}, ',',
        [&](const core::BillSettings&) {
            taken = true;
            return true;
        },
        "/nowhere");
    window.show();
    auto& box = *window.findChild<QLineEdit*>("Text2");
    box.setText("");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(taken);
    EXPECT_EQ(window.findChild<QLabel*>("Label4")->text(),
              "Не принято: предел трафика — нет числа.");
}

TEST_F(LimitWindowTest, ALimitThatCannotBeWrittenIsSaidAndNothingChanges) {
    limit("10");
    const auto window = make_window();
    // A link to nothing is never written through.
    const std::string tariffs = folder_.file("tariffs.ini");
    std::filesystem::remove(tariffs);
    std::filesystem::create_symlink("nowhere.ini", tariffs);
    QString said;
    bool stayed_open = false;
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Предел счёта…", [&](QWidget& modal) {
        auto* limit_window = qobject_cast<LimitWindow*>(&modal);
        ASSERT_NE(limit_window, nullptr);
        limit_window->findChild<QLineEdit*>("Text1")->setText("20");
        QTimer::singleShot(0, [&, limit_window] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (message) {
                said = message->text();
                message->accept();
            }
            stayed_open = limit_window->isVisible();
            limit_window->reject();
        });
        limit_window->findChild<QPushButton*>("Command1")->click();
    }));
    EXPECT_EQ(said, QString::fromStdString("Не удалось записать " + folder_.path() +
                                           "/tariffs.ini. Файл остался прежним, и в силе "
                                           "прежние предел и день счёта."));
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(state_.bill.month_limit, 10);
    EXPECT_TRUE(std::filesystem::is_symlink(tariffs));
}

// The limit typed key by key: what the box keeps, and what "ОК" or Enter hands on; an
// erased box is named and keeps the window open.
struct TypedLimit {
    const char* keys;
    const char* shown;
    std::optional<float> taken;  // none: the window stays open
};

class TypedLimitTest : public ::testing::TestWithParam<TypedLimit> {};

TEST_P(TypedLimitTest, TakesOnlyWhatTheRuleAllows) {
    std::optional<float> taken;
    LimitWindow window(
        3000, 5, ',',
        [&](float limit, int) {
            taken = limit;
            return true;
        },
        "/nowhere", core::BillStatus{});
    window.show();
    auto& box = *window.findChild<QLineEdit*>("Text1");
    testing::type_into(box, QString::fromUtf8(GetParam().keys));
    EXPECT_EQ(box.text().toStdString(), GetParam().shown);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(taken, GetParam().taken);
    EXPECT_EQ(window.isVisible(), !GetParam().taken);
    if (!GetParam().taken) {
        EXPECT_EQ(window.findChild<QLabel*>("Label4")->text(), "Не принято: предел — нет числа.");
        EXPECT_FALSE(box.accessibleDescription().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedLimitTest,
                         ::testing::Values(TypedLimit{"1 500,5", "1 500,5", 1500.5f},
                                           TypedLimit{"-5", "5", 5.0f},
                                           TypedLimit{"99999999999", "9999999", 9999999.0f},
                                           TypedLimit{"abc", "", std::nullopt},
                                           TypedLimit{"", "", std::nullopt}));

TEST(LimitWindowValue, ALimitLeftAsShownIsHandedOnExactly) {
    std::optional<float> taken;
    LimitWindow window(
        1e-05f, 5, ',',
        [&](float limit, int) {
            taken = limit;
            return true;
        },
        "/nowhere", core::BillStatus{});
    window.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(taken, 1e-05f);
}

}  // namespace
}  // namespace movira::ui
