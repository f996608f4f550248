#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/meter_state.h"
#include "core/metering_clock.h"
#include "platform/autostart_entry.h"
#include "platform/decimal_separator.h"
#include "platform/file_identity.h"
#include "platform/local_clock.h"
#include "platform/program_directory.h"
#include "platform/single_instance.h"
#include "ui/main_window.h"
#include "ui/meter_actions.h"

namespace movira {

// The intervals of the watch and of the charge timer; a test build runs them faster.
struct TimerIntervals {
    int watch_ms = 1000;
    int charge_ms = 60000;  // a minute of charging; a step is its share of it
    // From the start to the work nobody waits for (MainWindow::start_finished): long enough for
    // the desktop to have drawn the icon and the window, too short for anyone to notice.
    int settle_ms = 250;
};

// What the meter reaches of the world outside it; tests hand in doubles.
struct MeterHostServices {
    const platform::Clock& clock;
    const platform::DecimalSeparator& separator;
    const platform::ProgramDirectory& directory;
    core::Connections& connections;
    platform::SingleInstance& instance;
    // Ends the process at once, with no destructor or window handler running after it.
    std::function<void()> end_process;
    // Whether the desktop has a notification area, asked at start and by follow_tray().
    std::function<bool()> tray_available = &QSystemTrayIcon::isSystemTrayAvailable;
    // Where the desktop looks for the autostart entry, and the command it would run.
    std::string autostart_entry = platform::autostart_entry_path();
    std::string autostart_command = platform::running_program_autostart_command();
    // Where the desktop's notification service is looked for, at the first notice.
    std::function<QDBusConnection()> session_bus = &QDBusConnection::sessionBus;
    // The operator's balance, for the menu's "Баланс…".
    ui::BalanceService* balance = nullptr;
};

// The running meter: the metering clock, the watch and the charge timer that drive it, the
// start (the single instance, the files, a call left open, the bill's day) and the way out.
// It owns the main window, which shows it and asks it for actions. Creating it starts the
// program.
class MeterHost final : public QObject, public core::ChargeTimer, public ui::MeterActions {
public:
    // arguments: the command line without the program's own path.
    MeterHost(core::MeterState& state, MeterHostServices services,
              std::vector<std::string> arguments, TimerIntervals intervals = {});

    ui::MainWindow& window() { return window_; }

    // The steps' timer, set, started and stopped by the watch. Steps of under ten seconds are
    // counted in the watch's own ticks, a second each: a timer of their own would wake the
    // program twice a second, and that second wake-up costs more than the step.
    void set_steps(int first_step, int step) override;
    void start() override;
    void stop() override;

    // Saves the counters, logs the call under way, removes the icon and ends the process.
    void exit_program() override;
    // A double click beside the current amount: today's and the month's amounts start again.
    void reset_amounts() override;
    bool change_bill_settings(const core::BillSettings& bill) override;
    // The money limit and the bill's day, the traffic limit kept.
    bool change_bill_settings(float month_limit, int bill_day) {
        return change_bill_settings({month_limit, bill_day, state_.bill.traffic_limit_mb});
    }
    void tariffs_written() override;
    // tariffs.ini may have been written: unless it is the file last read or written by the
    // meter, its rates and lists are read again and put in force at once.
    void take_changed_tariffs();
    const core::MeteringClock& metering() const override { return metering_; }

private:
    // Claims the single instance, starts the meter and shows the window unless "/minsize".
    void start_up(int settle_ms);
    // The bill as of today, when the day has changed since it was last taken.
    void follow_bill_day();
    void on_watch_tick();
    void on_charge_tick();
    // The step under way ends after that many watch ticks.
    void count_ticks(int ticks);
    std::string tariffs_path() const;

    core::MeterState& state_;
    const MeterHostServices services_;
    const std::vector<std::string> arguments_;
    ui::MainWindow window_;
    core::MeteringClock metering_;
    QTimer watch_timer_{this};
    QTimer charge_timer_{this};
    const int minute_ms_;
    int first_step_ms_;
    int step_ms_;
    int first_step_ticks_ = 0;  // the first step in watch ticks; 0: on the charge timer
    int step_ticks_ = 0;        // the further steps in watch ticks; 0: on the charge timer
    bool counting_ticks_ = false;
    int ticks_left_ = 0;  // of the step under way
    std::chrono::sys_days bill_taken_on_{};
    // tariffs.ini as the meter last read or wrote it, so that its own writes are not read again.
    platform::FileIdentity tariffs_seen_;
};

}  // namespace movira
