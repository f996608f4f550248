// The running meter and tariffs.ini written while it runs: by hand it is taken at once, the
// meter's own writes are not read again. Wired as run_program wires them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "case_name.h"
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

// Steps shorter than ten seconds come on the watch's ticks, a second each: the charge timer
// runs only for a step that long or longer, so a per-second call wakes the program once a second.
struct TickedSteps {
    const char* name;
    int first_step;
    int step;
    bool timer_for_first;  // the first step on the charge timer
    bool timer_after;      // the later ones on it too
};

class TickedStepsTest : public MainWindowTest, public ::testing::WithParamInterface<TickedSteps> {};

TEST_P(TickedStepsTest, RunTheChargeTimerOnlyForLongSteps) {
    const TickedSteps& steps = GetParam();
    folder_.write_file("tariffs.ini", std::string(billed_tariffs) + "[per_call]\nfirst_step=" +
                                          std::to_string(steps.first_step) +
                                          "\nstep=" + std::to_string(steps.step) + "\n");
    // A second of 5 ms, a minute of 300 ms.
    const auto window = make_window({"/minsize"}, {5, 300});
    const auto* charge = window.host->findChild<QTimer*>("Timer2");
    connect_billed_number();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state_.call.seconds > 0; }));
    EXPECT_EQ(charge->isActive(), steps.timer_for_first);
    bool timer_seen = false;
    const int until = steps.first_step + 5 * steps.step;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        timer_seen = timer_seen || (state_.call.seconds > steps.first_step && charge->isActive());
        return state_.call.seconds >= until;
    }));
    EXPECT_EQ(timer_seen, steps.timer_after);
    EXPECT_EQ((state_.call.seconds - steps.first_step) % steps.step, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, TickedStepsTest,
                         ::testing::Values(TickedSteps{"PerSecond", 1, 1, false, false},
                                           TickedSteps{"FirstMinuteWhole", 60, 1, true, false},
                                           TickedSteps{"ThirtyAndSix", 30, 6, true, false},
                                           TickedSteps{"PerMinute", 60, 60, true, true}),
                         testing::CaseName());

}  // namespace
}  // namespace movira::ui
