#include "program/run_program.h"

#include <QApplication>
#include <QDBusConnection>
#include <QLocale>
#include <QSessionManager>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/meter_state.h"
#include "dialup/combined_service.h"
#include "modemmanager/modem_manager_source.h"
#include "modemmanager/provider_database.h"
#include "networkmanager/network_manager_source.h"
#include "platform/decimal_separator.h"
#include "platform/free_memory.h"
#include "platform/instance_folder.h"
#include "platform/message_language.h"
#include "platform/program_directory.h"
#include "platform/qt/descriptor_watch.h"
#include "platform/qt/termination_signals.h"
#include "platform/qt/user_instance.h"
#include "platform/warn.h"
#include "program/balance_query.h"
#include "program/command_line.h"
#include "program/dialup_connections.h"
#include "program/loop_notices.h"
#include "program/meter_host.h"
#include "program/modem_statuses.h"
#include "program/tariffs_watch.h"
#include "ui/folder_refusal.h"
#include "ui/qt_translations.h"
#include "ui/tray_host_notices.h"

namespace movira {
namespace {

// Numbers are stored with the user's separator; one the files cannot carry falls back to ".".
char system_decimal_separator() {
    const QString point = QLocale::system().decimalPoint();
    return point.startsWith(u',') ? ',' : '.';
}

bool has_display() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

// A meter that could not save must not seem to run: it says why and ends with 1. Without a
// display Qt would not start at all, so the message box is only tried where one is.
int refuse_folder(int& argc, char** argv, const std::string& folder,
                  const platform::FolderCheck& check) {
    platform::warn(platform::folder_fault_text(folder, check) +
                   "; nothing is written there, and the meter does not start");
    if (has_display()) {
        const QApplication application(argc, argv);
        ui::show_folder_refusal(folder, check);
    }
    return 1;
}

}  // namespace

int run_program(int argc, char** argv, const ProgramSeams& seams) {
    // Taken before Qt removes the options it knows from argv.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const platform::UserProgramDirectory directory;
    // Answered before Qt starts: they need no display.
    if (const std::optional<int> status = answer_command_line(
            arguments, directory, seams.clock,
            platform::FixedMessageLanguage(platform::environment_message_language())))
        return *status;
    // Only a folder of the user's own is written: another user's could lead the writes anywhere.
    if (const platform::FolderCheck check = directory.make_files_folder();
        check.fault != platform::FolderFault::none)
        return refuse_folder(argc, argv, directory.path(), check);

    QApplication application(argc, argv);
    // The window is hidden, not closed; the program lives in the notification area.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::load_qt_translations(application);

    const platform::FixedDecimalSeparator separator(system_decimal_separator());
    // The links NetworkManager brings up beside pppd's; a pppd link it started counts once.
    // The system bus is reached once the start is done, after the icon.
    networkmanager::NetworkManagerSource network_manager;
    dialup::CombinedService both(network_manager.service(), seams.dialup);
    // First made, last gone: the descriptors below are taken out of it before they close.
    platform::DescriptorWatch watch;
    std::optional<LoopNotices> loop_notices;
    if (both.notices() != nullptr) loop_notices.emplace(*both.notices(), watch);
    // An idle tick lists nothing anew while neither source may answer otherwise.
    DialupConnections connections(both, seams.dialup_root);
    platform::UserInstance instance(
        directory.path(),
        platform::instance_folder(std::getenv("XDG_RUNTIME_DIR"), directory.path()), watch);
    core::MeterState state;
    // The modems ModemManager runs, the providers' database read once a modem is there, the
    // balance asked of them; the bus is reached with NetworkManager's.
    modemmanager::ModemManagerSource modem_manager;
    modemmanager::ProviderDatabase providers;
    BalanceQuery balance(modem_manager, providers, state.files, seams.clock);
    // The lock goes first, so that the next start finds none to clear; then no destructor,
    // handler or timer runs once the counters are saved and the icon is gone.
    const auto end_at_once = [&instance] {
        instance.release();
        std::_Exit(0);
    };

    MeterHostServices host_services{seams.clock, separator, directory,
                                    connections, instance,  end_at_once};
    host_services.balance = &balance;
    MeterHost host(state, std::move(host_services), arguments, seams.intervals);
    ui::MainWindow& window = host.window();
    // A hand edit or movira --calendar reaches the running meter at once.
    const TariffsWatch tariffs(watch, directory.path(), [&host] { host.take_changed_tariffs(); });
    host.take_changed_tariffs();  // a write between the start's read and the watch

    const ui::TrayHostNotices tray_hosts(QDBusConnection::sessionBus());
    QObject::connect(&tray_hosts, &ui::TrayHostNotices::may_have_changed, &window,
                     &ui::MainWindow::follow_tray);
    const auto show_modems = [&] {
        window.show_modems(modem_statuses(modem_manager.modems(), providers));
    };
    // The tariff of a link follows its modem's operator and roaming.
    connections.follow_modems([&modem_manager](const modemmanager::ModemPlace& place) {
        const modemmanager::Modem* modem =
            modemmanager::modem_serving(modem_manager.modems(), place);
        if (modem == nullptr) return core::ModemFacts{};
        // Unregistered, it says nothing of the network.
        const core::Roaming roaming = modem->roaming                 ? core::Roaming::roaming
                                      : modem->operator_code.empty() ? core::Roaming::unknown
                                                                     : core::Roaming::home;
        return core::ModemFacts{modem->operator_code, roaming};
    });
    QObject::connect(&modem_manager, &modemmanager::ModemManagerSource::modems_changed, &window,
                     [&] {
                         if (!modem_manager.modems().empty()) providers.load();
                         connections.modems_changed();
                         show_modems();
                     });
    QObject::connect(&providers, &modemmanager::ProviderDatabase::ready, &window, show_modems);
    QObject::connect(&window, &ui::MainWindow::start_finished, &network_manager,
                     [&network_manager, &modem_manager] {
                         network_manager.watch(QDBusConnection::systemBus());
                         modem_manager.watch(QDBusConnection::systemBus());
                         // Last: the start's passing allocations (the icon theme's index, a
                         // notification's fonts) would otherwise stay resident as long as the
                         // program sits in the tray.
                         platform::return_free_memory();
                     });
    QObject::connect(&instance, &platform::UserInstance::show_requested, &window,
                     &ui::MainWindow::show_in_front);
    const platform::TerminationSignals termination(watch);
    QObject::connect(&termination, &platform::TerminationSignals::termination_requested, &host,
                     &MeterHost::exit_program);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &host,
                     [&host](QSessionManager&) { host.exit_program(); });

    return QApplication::exec();
}

}  // namespace movira
