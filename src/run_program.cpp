#include "run_program.h"

#include <QApplication>
#include <QDBusConnection>
#include <QLocale>
#include <QSessionManager>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "core/meter_state.h"
#include "dialup/combined_ras.h"
#include "dialup_connections.h"
#include "loop_notices.h"
#include "networkmanager/links_ras.h"
#include "networkmanager/network_manager_source.h"
#include "platform/decimal_separator.h"
#include "platform/descriptor_watch.h"
#include "platform/free_memory.h"
#include "platform/instance_folder.h"
#include "platform/program_directory.h"
#include "platform/termination_signals.h"
#include "platform/user_instance.h"
#include "ui/qt_translations.h"
#include "ui/tray_host_notices.h"

namespace movira {
namespace {

// Numbers are stored with the user's separator; one the files cannot carry falls back to ".".
char system_decimal_separator() {
    const QString point = QLocale::system().decimalPoint();
    return point.startsWith(u',') ? ',' : '.';
}

}  // namespace

int run_program(int argc, char** argv, const ProgramSeams& seams) {
    // Taken before Qt removes the options it knows from argv.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const platform::UserProgramDirectory directory;
    // Answered before Qt starts: they need no display.
    if (const std::optional<int> status = answer_command_line(arguments, directory, seams.clock))
        return *status;
    directory.make_files_folder();

    QApplication application(argc, argv);
    // The window is hidden, not closed; the program lives in the notification area.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::load_qt_translations(application);

    const platform::FixedDecimalSeparator separator(system_decimal_separator());
    // The links NetworkManager brings up beside pppd's; a pppd link it started counts once.
    // The system bus is reached once the start is done, after the icon.
    networkmanager::NetworkManagerSource network_manager;
    networkmanager::LinksRas network_manager_links(network_manager.links());
    // First made, last gone: the descriptors below are taken out of it before they close.
    platform::DescriptorWatch watch;
    std::optional<LoopNotices> loop_notices;
    if (seams.notices != nullptr) loop_notices.emplace(*seams.notices, watch);
    dialup::CombinedRas both(network_manager_links, seams.ras);
    // An idle tick lists nothing anew while neither source may answer otherwise.
    bool network_manager_changed = true;
    QObject::connect(&network_manager, &networkmanager::NetworkManagerSource::links_asked,
                     [&network_manager_changed] { network_manager_changed = true; });
    std::function<bool()> may_have_changed;
    if (seams.may_answer_otherwise)
        may_have_changed = [&network_manager_changed, &seams] {
            return std::exchange(network_manager_changed, false) || seams.may_answer_otherwise();
        };
    DialupConnections connections(both, seams.number_problems, std::move(may_have_changed));
    platform::UserInstance instance(
        platform::instance_folder(std::getenv("XDG_RUNTIME_DIR"), directory.path()), watch);
    core::MeterState state;
    // The lock goes first, so that the next start finds none to clear; then no destructor,
    // handler or timer runs once the counters are saved and the icon is gone.
    const auto end_at_once = [&instance] {
        instance.release();
        std::_Exit(0);
    };

    ui::MainWindow window(state,
                          {seams.clock, separator, directory, connections, instance, end_at_once},
                          arguments, seams.intervals);

    const ui::TrayHostNotices tray_hosts(QDBusConnection::sessionBus());
    QObject::connect(&tray_hosts, &ui::TrayHostNotices::may_have_changed, &window,
                     &ui::MainWindow::follow_tray);
    QObject::connect(&window, &ui::MainWindow::start_finished, &network_manager,
                     [&network_manager] {
                         network_manager.watch(QDBusConnection::systemBus());
                         // Last: the start's passing allocations (the icon theme's index, a
                         // notification's fonts) would otherwise stay resident as long as the
                         // program sits in the tray.
                         platform::return_free_memory();
                     });
    QObject::connect(&instance, &platform::UserInstance::show_requested, &window,
                     &ui::MainWindow::show_in_front);
    const platform::TerminationSignals termination(watch);
    QObject::connect(&termination, &platform::TerminationSignals::termination_requested, &window,
                     &ui::MainWindow::exit_program);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.exit_program(); });

    return QApplication::exec();
}

}  // namespace movira
