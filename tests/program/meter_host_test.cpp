// The running meter and tariffs.ini written while it runs: by hand it is taken at once, the
// meter's own writes are not read again. Wired as run_program wires them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/qt/descriptor_watch.h"
#include "program/tariffs_watch.h"
#include "ui/settings_window.h"

namespace movira::ui {
namespace {

class MeterHostTest : public MainWindowTest {
protected:
    // The meter, watching tariffs.ini through the program's one epoll descriptor.
    RunningWindow start_watched() {
        RunningWindow window = make_window({"/minsize"});
        watch_ = std::make_unique<TariffsWatch>(
            descriptors_, folder_.path(),
            [host = window.host.get()] { host->take_changed_tariffs(); });
        return window;
    }

    // What the event loop does meanwhile: no notice of a write is still on its way after it.
    static void let_notices_arrive() { QTest::qWait(200); }

    platform::DescriptorWatch descriptors_;
    std::unique_ptr<TariffsWatch> watch_;
};

TEST_F(MeterHostTest, AHandEditIsInForceAtOnceAndTheTipFollows) {
    folder_.write_file("tariffs.ini", "[tariffs_work]\n9=1\n");
    const auto window = start_watched();
    EXPECT_EQ(window->tray().tip(), "Мовира: платные номера не заданы");
    folder_.write_file("tariffs.ini", billed_tariffs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state_.main_tariff.rates_work[9] == 3.25f; }));
    EXPECT_EQ(state_.phones, std::vector<std::string>{"5551234"});
    EXPECT_EQ(window->tray().tip(), "Мовира\nСегодня: 0 р.\nМесяц: 0 р.");
}

TEST_F(MeterHostTest, TheMetersOwnWritesAreNotReadAgain) {
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = start_watched();
    // Marks in memory alone, which a reading of the file would undo.
    ASSERT_TRUE(window.host->change_bill_settings(20, 1));
    state_.main_tariff.rates_work[9] = 7;
    let_notices_arrive();
    EXPECT_EQ(state_.main_tariff.rates_work[9], 7);

    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Настройка…", [&](QWidget& modal) {
        auto* settings = qobject_cast<SettingsWindow*>(&modal);
        ASSERT_NE(settings, nullptr);
        settings->findChild<QLineEdit*>("Text1_9")->setText("4");
        settings->findChild<QPushButton*>("Command1")->click();
        EXPECT_EQ(state_.main_tariff.rates_work[9], 4);
        state_.main_tariff.rates_work[9] = 7;
    }));
    let_notices_arrive();
    EXPECT_EQ(state_.main_tariff.rates_work[9], 7);
    EXPECT_EQ(stored("tariffs.ini", "tariffs_work", "9"), "4");

    // The watch still runs: an edit by hand is read.
    folder_.write_file("tariffs.ini", std::string(billed_tariffs) + "[limit]\nmonth=30\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state_.bill.month_limit == 30; }));
    EXPECT_EQ(state_.main_tariff.rates_work[9], 3.25f);
}

}  // namespace
}  // namespace movira::ui
