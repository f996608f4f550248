#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "core/meter_state.h"
#include "core/metering_clock.h"
#include "platform/decimal_separator.h"
#include "platform/local_clock.h"
#include "platform/program_directory.h"
#include "ui/single_instance.h"
#include "ui/tray_icon.h"

class QCloseEvent;
class QLabel;

namespace movira::ui {

// What the main window reaches of the world outside it; tests hand in doubles.
struct Form1Services {
    const platform::Clock& clock;
    const platform::DecimalSeparator& separator;
    const platform::ProgramDirectory& directory;
    core::Connections& connections;
    SingleInstance& instance;
    // Ends the process at once, with no destructor or window handler running after it.
    std::function<void()> end_process;
};

// The intervals of the watch and of the charge timer; a test build runs them faster.
struct TimerIntervals {
    int watch_ms = 1000;
    int charge_ms = 60000;
};

// The main window: the three amounts, the links to the other windows, and the two timers
// that drive the meter. Creating it starts the program; it is hidden and shown, never closed.
class Form1 final : public QWidget, public core::ChargeTimer, public core::MeterView {
    Q_OBJECT

public:
    // arguments: the command line without the program's own path.
    Form1(core::MeterState& state, Form1Services services, std::vector<std::string> arguments,
          TimerIntervals intervals = {});

    // Saves the counters, removes the icon and ends the process.
    void exit_program();
    // Shows the window in front with the focus: a double click on the icon, or a second start.
    void show_in_front();

    TrayIcon& tray() { return tray_; }

    // The charge timer, Timer2.
    void start() override;
    void stop() override;

    // Label3, Label6 and Label10.
    void show_amounts(const core::MeterState& state) override;
    void show_connection_active(bool active) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_layout();
    void Form_Load();
    void Form_QueryUnload(QCloseEvent& event);
    void Command1_Click();
    void Command2_Click();
    void Label12_Click();
    void Label13_DblClick();
    void Label14_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    core::MeterState& state_;
    const Form1Services services_;
    const std::vector<std::string> arguments_;
    TrayIcon tray_;
    core::MeteringClock metering_;
    QTimer Timer1{this};
    QTimer Timer2{this};
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label10 = nullptr;
};

}  // namespace movira::ui
