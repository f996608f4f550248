// The program: the main window on the machine's clock, locale, program directory and
// dial-up service. Everything it does starts from the window's load.
#include <QApplication>
#include <QLocale>
#include <QSessionManager>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/meter_state.h"
#include "dialup/ppp_service.h"
#include "dialup_connections.h"
#include "platform/decimal_separator.h"
#include "platform/local_clock.h"
#include "platform/program_directory.h"
#include "ui/form1.h"
#include "ui/single_instance.h"
#include "ui/termination_signals.h"
#include "ui/window_look.h"

#ifdef MOVIRA_TEST_SEAMS
#include "test_seams.h"
#endif

namespace {

// Numbers are stored with the user's separator; one the files cannot carry falls back to ".".
char system_decimal_separator() {
    const QString point = QLocale::system().decimalPoint();
    return point.startsWith(u',') ? ',' : '.';
}

// No destructor, handler or timer runs once the counters are saved and the icon is gone.
void end_at_once() { std::_Exit(0); }

}  // namespace

int main(int argc, char** argv) {
    using namespace movira;

    // Taken before Qt removes the options it knows from argv.
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    QApplication application(argc, argv);
    // The window is hidden, not closed; the program lives in the notification area.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::register_fonts();

#ifdef MOVIRA_TEST_SEAMS
    const test_seams::ScaledClock clock(test_seams::clock_scale());
    dialup::PppService service(test_seams::dialup_root());
    const ui::TimerIntervals intervals = clock.timer_intervals();
#else
    const platform::SystemClock clock;
    dialup::PppService service;
    const ui::TimerIntervals intervals;
#endif
    const platform::FixedDecimalSeparator separator(system_decimal_separator());
    const platform::RunningProgramDirectory directory;
    DialupConnections connections(service);
    ui::UserInstance instance(ui::user_runtime_directory());
    core::MeterState state;

    ui::Form1 window(state, {clock, separator, directory, connections, instance, end_at_once},
                     arguments, intervals);

    QObject::connect(&instance, &ui::UserInstance::show_requested, &window,
                     &ui::Form1::show_in_front);
    const ui::TerminationSignals termination;
    QObject::connect(&termination, &ui::TerminationSignals::termination_requested, &window,
                     &ui::Form1::exit_program);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.exit_program(); });

    return QApplication::exec();
}
