#pragma once

#include <QDBusConnection>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/meter_state.h"
#include "platform/autostart_entry.h"
#include "platform/local_clock.h"
#include "platform/program_directory.h"
#include "ui/balance_service.h"
#include "ui/meter_actions.h"
#include "ui/modem_status.h"
#include "ui/no_tray_part.h"
#include "ui/notices.h"
#include "ui/tray_icon.h"
#include "ui/tray_menu.h"

class QCloseEvent;
class QDialog;
class QLabel;

namespace movira::ui {

// What the main window reaches of the world outside the meter; tests hand in doubles.
struct MainWindowServices {
    const platform::Clock& clock;
    const platform::ProgramDirectory& directory;
    // Whether the desktop has a notification area, asked at start and by follow_tray().
    std::function<bool()> tray_available = &QSystemTrayIcon::isSystemTrayAvailable;
    // Where the desktop looks for the autostart entry, and the command it would run.
    std::string autostart_entry = platform::autostart_entry_path();
    std::string autostart_command = platform::running_program_autostart_command();
    // Where the desktop's notification service is looked for, at the first notice.
    std::function<QDBusConnection()> session_bus = &QDBusConnection::sessionBus;
    // The operator's balance, for the menu's "Баланс…"; no item without it.
    BalanceService* balance = nullptr;
};

// The main window: the three amounts, the links to the other windows, the tray icon and its
// menu. It shows the meter and asks `actions` for what changes it; hidden and shown, never
// closed.
class MainWindow final : public QWidget, public core::MeterView {
    Q_OBJECT

public:
    MainWindow(core::MeterState& state, MainWindowServices services, MeterActions& actions);

    // The icon in the notification area: the start's first sight, before the meter loads.
    void add_icon();
    // The window shown, unless `hidden` ("/minsize") where a notification area holds the
    // icon; the rest of the start follows `settle_ms` later (start_finished).
    void show_started(bool hidden, int settle_ms);
    // The icon gone, on the way out.
    void remove_icon();
    // Shows the window in front with the focus: a double click on the icon, or a second start.
    void show_in_front();
    // Asks again whether the desktop has a notification area, when one may have come or
    // gone, and moves the window onto the taskbar or off it.
    void follow_tray();

    TrayIcon& tray() { return tray_; }
    TrayMenu& tray_menu() { return *menu_; }

    // The current call's, today's and the month's amount.
    void show_amounts(const core::MeterState& state) override;
    void show_connection_active(bool active) override;
    // The bill in the tooltip, a notice for a limit warning, the icon marked from 80 % of
    // the limit.
    void show_bill(const core::BillStatus& status, core::LimitWarning warning) override;
    // The traffic in the tooltip, and a notice for a traffic limit warning.
    void show_traffic(const core::TrafficStatus& status, core::LimitWarning warning) override;
    // The modems as ModemManager tells them: in the tooltip and beside the links.
    void show_modems(std::vector<ModemStatus> modems);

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
    // The window's height in twips: taller by the line that says the tray is missing.
    int height_twips() const;
    // The way to the menu without a tray, shown or hidden as the tray went or came.
    void show_no_tray_part();
    // Runs a modal window made by make(), unless one is open: that one comes to the front.
    template <typename Make>
    int run_modal(Make make);
    // "Свернуть": into the notification area, or onto the taskbar where there is none.
    void put_away();
    // The icon theme's copy of the icon in place of the drawn one, where the theme has one.
    void take_theme_icon();
    // The program's icon, marked as far as the bill is into its limit.
    void show_tray_icon();
    void finish_start();
    void show_tip();
    // The close box: asks whether to leave, to put the window away or to stay.
    void ask_before_exit(QCloseEvent& event);
    void open_settings();
    void open_dates_and_tariffs();
    void open_about();
    void open_archive();
    void open_limit();
    void open_export();
    void open_balance();
    // "Номера и праздники…" of the menu, and a click on the first-start notification.
    void open_numbers();
    // The same from the settings window's link: a modal window over a modal window.
    void open_numbers_over(QWidget& settings);

    core::MeterState& state_;
    const MainWindowServices services_;
    MeterActions& actions_;
    QIcon icon_;
    TrayIcon tray_;
    Notices notices_;
    TrayMenu* menu_ = nullptr;
    QPointer<QDialog> open_dialog_;
    bool tray_available_ = true;
    bool billed_link_up_ = false;
    core::BillStatus bill_;
    std::optional<core::TrafficStatus> traffic_;  // once a link billed by volume was counted
    std::vector<ModemStatus> modems_;
    QLabel* connection_amount_ = nullptr;
    QLabel* today_amount_ = nullptr;
    QLabel* month_amount_ = nullptr;
    std::unique_ptr<NoTrayPart> no_tray_;
};

}  // namespace movira::ui
