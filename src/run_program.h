#pragma once

#include <functional>

#include "dialup/change_notices.h"
#include "dialup/number_problems.h"
#include "dialup/ras_api.h"
#include "platform/local_clock.h"
#include "ui/main_window.h"

namespace movira {

// What the program runs on that its test build replaces: the clock, the dial-up service and
// the timers' intervals.
struct ProgramSeams {
    const platform::Clock& clock;
    dialup::RasApi& ras;
    ui::TimerIntervals intervals;
    // Why the service found no number for an entry, when it can tell.
    const dialup::NumberProblems* number_problems = nullptr;
    // The service's kernel notices, which the event loop then watches, when it has them.
    dialup::ChangeNotices* notices = nullptr;
    // Whether the service may list otherwise than at its last enumeration; without it, the
    // service is asked at every tick.
    std::function<bool()> may_answer_otherwise;
};

// The whole program: the command line, then the main window on the machine's locale and
// folders and on `seams`, until it ends. Returns the exit status.
int run_program(int argc, char** argv, const ProgramSeams& seams);

}  // namespace movira
