#pragma once

#include <QDBusConnection>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "core/meter_state.h"
#include "core/metering_clock.h"
#include "platform/autostart_entry.h"
#include "platform/decimal_separator.h"
#include "platform/local_clock.h"
#include "platform/program_directory.h"
#include "platform/single_instance.h"
#include "ui/notices.h"
#include "ui/tray_icon.h"
#include "ui/tray_menu.h"

class QCloseEvent;
class QDialog;
class QLabel;

namespace movira::ui {

// What the main window reaches of the world outside it; tests hand in doubles.
struct MainWindowServices {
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
};

// The intervals of the watch and of the charge timer; a test build runs them faster.
struct TimerIntervals {
    int watch_ms = 1000;
    int charge_ms = 60000;
    // From the start to the work nobody waits for (MainWindow::start_finished): long enough for
    // the desktop to have drawn the icon and the window, too short for anyone to notice.
    int settle_ms = 250;
};

// The main window: the three amounts, the links to the other windows, and the two timers
// that drive the meter. Creating it starts the program; it is hidden and shown, never closed.
class MainWindow final : public QWidget, public core::ChargeTimer, public core::MeterView {
    Q_OBJECT

public:
    // arguments: the command line without the program's own path.
    MainWindow(core::MeterState& state, MainWindowServices services,
               std::vector<std::string> arguments, TimerIntervals intervals = {});

    // Saves the counters, removes the icon and ends the process.
    void exit_program();
    // Shows the window in front with the focus: a double click on the icon, or a second start.
    void show_in_front();
    // Asks again whether the desktop has a notification area, when one may have come or
    // gone, and moves the window onto the taskbar or off it.
    void follow_tray();

    TrayIcon& tray() { return tray_; }
    TrayMenu& tray_menu() { return *menu_; }

    // The minute's timer, started and stopped by the watch.
    void start() override;
    void stop() override;

    // The current call's, today's and the month's amount.
    void show_amounts(const core::MeterState& state) override;
    void show_connection_active(bool active) override;
    // The bill in the tooltip, a notice for a limit warning, the icon marked from 80 % of
    // the limit.
    void show_bill(const core::BillStatus& status, core::LimitWarning warning) override;

    // The window and its controls are made the first time it is shown.
    void setVisible(bool visible) override;

signals:
    // The start is done: the icon theme's icon and the first-start notification are given.
    void start_finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_layout();
    void build_menu();
    // Runs a modal window made by make(), unless one is open: that one comes to the front.
    template <typename Make>
    int run_modal(Make make);
    // "Свернуть": into the notification area, or onto the taskbar where there is none.
    void put_away();
    // The icon theme's copy of the icon in place of the drawn one, where the theme has one.
    void take_theme_icon();
    // The program's icon, marked as far as the bill is into its limit.
    void show_tray_icon();
    // Claims the single instance, starts the meter and shows the window unless "/minsize".
    void start_up();
    void finish_start();
    void show_tip();
    // The close box: asks whether to leave, to put the window away or to stay.
    void ask_before_exit(QCloseEvent& event);
    void open_settings();
    void open_dates_and_tariffs();
    void open_about();
    // A double click beside the current amount: today's and the month's amounts start again.
    void reset_amounts();
    void open_archive();
    void open_limit();
    void open_export();
    // The bill as of today, when the day has changed since it was last taken.
    void follow_bill_day();
    // "Номера и праздники…" of the menu, and a click on the first-start notification.
    void open_numbers();
    // The same from the settings window's link: a modal window over a modal window.
    void open_numbers_over(QWidget& settings);
    void on_watch_tick();
    void on_charge_tick();

    core::MeterState& state_;
    const MainWindowServices services_;
    const std::vector<std::string> arguments_;
    const int settle_ms_;
    QIcon icon_;
    TrayIcon tray_;
    Notices notices_;
    TrayMenu* menu_ = nullptr;
    QPointer<QDialog> open_dialog_;
    bool tray_available_ = true;
    bool billed_link_up_ = false;
    core::BillStatus bill_;
    std::chrono::sys_days bill_taken_on_{};
    core::MeteringClock metering_;
    QTimer watch_timer_{this};
    QTimer charge_timer_{this};
    QLabel* connection_amount_ = nullptr;
    QLabel* today_amount_ = nullptr;
    QLabel* month_amount_ = nullptr;
};

}  // namespace movira::ui
