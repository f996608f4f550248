// The meter and its main window on doubles of everything outside them, for the window and
// menu tests.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/meter_state.h"
#include "fixture_connections.h"
#include "platform/decimal_separator.h"
#include "platform/single_instance.h"
#include "program/meter_host.h"
#include "simulated_clock.h"
#include "storage/profile_file.h"
#include "temporary_directory.h"
#include "ui/main_window.h"
#include "ui/notice_window.h"

namespace movira::ui {

class OnlyInstance final : public platform::SingleInstance {
public:
    bool another_runs = false;
    bool claim() override { return !another_runs; }
    void release() override {}
};

// The INI files and the program in one folder, as for a program in a folder of the user's.
class FixedDirectory final : public platform::ProgramDirectory {
public:
    explicit FixedDirectory(std::string path) : path_(std::move(path)) {}
    std::string path() const override { return path_; }
    std::string program_path() const override { return path_; }

private:
    const std::string path_;
};

inline constexpr char billed_tariffs[] =
    "[phones]\ni=1\n1=5551234\n[tariffs_work]\n9=3.25\n[localphone]\ntariff=0\n";
inline constexpr char stored_counters[] =
    "[summa]\nsumma_2=12.75\nsumma_3=40\n[calendar]\nday=5\nmonth=3\nyear=2024\n";

// The menu's item of that text, or none.
inline QAction* item_named(QMenu& menu, const QString& text) {
    for (QAction* item : menu.actions())
        if (item->text() == text) return item;
    return nullptr;
}

// Does `press`, whose modal window opens once the event loop runs, then `act` on that window
// as soon as it is in front. True once the window has closed again; false when none opened,
// or when `act` left it open.
inline bool act_on_window_opened_by(const std::function<void()>& press,
                                    const std::function<void(QWidget&)>& act) {
    bool acted = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        watch.stop();
        acted = true;
        act(*modal);
    });
    watch.start();
    press();
    return QTest::qWaitFor([&] { return acted && !QApplication::activeModalWidget(); });
}

// The same for the menu's item of that text.
inline bool act_on_window_of(QMenu& menu, const QString& item,
                             const std::function<void(QWidget&)>& act) {
    QAction* found = item_named(menu, item);
    return found && act_on_window_opened_by([found] { found->trigger(); }, act);
}

// The meter's host, reached as the window it shows; its timers are the host's.
struct RunningWindow {
    std::unique_ptr<MeterHost> host;
    MainWindow* get() const { return &host->window(); }
    MainWindow* operator->() const { return get(); }
    MainWindow& operator*() const { return *get(); }
};

// The meter and its MainWindow on a temporary program folder, the simulated clock at 9:00 on
// Tuesday 5 March 2024, and fixture connections; ending the process is only counted.
class MainWindowTest : public ::testing::Test {
protected:
    RunningWindow make_window(std::vector<std::string> arguments = {},
                              TimerIntervals intervals = {}) {
        return {std::make_unique<MeterHost>(
            state_,
            MeterHostServices{clock_, separator_, directory_, connections_, instance_,
                              [this] { ++process_ends_; }, [this] { return tray_available_; },
                              folder_.file("autostart/io.github.movira.Movira.desktop"), "movira",
                              session_bus_},
            std::move(arguments), intervals)};
    }

    // Fast timers, so that the watch runs within a test's patience.
    RunningWindow make_fast_window() { return make_window({}, {5, 60000}); }

    void connect_billed_number() {
        connections_.add_entry("provider", "5551234");
        connections_.connect("provider");
    }

    std::string stored(std::string_view file, std::string_view section,
                       std::string_view key) const {
        return storage::read_profile_string(folder_.path(), file, section, key, "absent");
    }

    static QString text_of(MainWindow& window, const char* name) {
        return window.findChild<QLabel*>(name)->text();
    }

    // The program's own notice windows on the screen: what a desktop without a notification
    // service shows.
    static std::vector<NoticeWindow*> shown_notices() {
        std::vector<NoticeWindow*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* notice = qobject_cast<NoticeWindow*>(widget);
            if (notice != nullptr && notice->isVisible()) shown.push_back(notice);
        }
        return shown;
    }

    testing::TemporaryDirectory folder_;
    testing::SimulatedClock clock_{testing::local_time(2024, 3, 5, 9)};
    const platform::FixedDecimalSeparator separator_{'.'};
    const FixedDirectory directory_{folder_.path()};
    testing::FixtureConnections connections_;
    OnlyInstance instance_;
    int process_ends_ = 0;
    bool tray_available_ = true;
    // No bus at all unless a test gives one: the desktop's own notifications are never shown.
    std::function<QDBusConnection()> session_bus_ = [] {
        return QDBusConnection(QStringLiteral("no bus"));
    };
    core::MeterState state_;
};

}  // namespace movira::ui
