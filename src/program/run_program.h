#pragma once

#include <string>

#include "dialup/dialup_service.h"
#include "platform/local_clock.h"
#include "program/meter_host.h"

namespace movira {

// What the program runs on that its test build replaces: the clock, the dial-up service and
// the timers' intervals.
struct ProgramSeams {
    const platform::Clock& clock;
    dialup::DialupService& dialup;
    TimerIntervals intervals;
    // Where the links' byte counters are read (sys/class/net below it), as the service reads.
    std::string dialup_root = "/";
};

// The whole program: the command line, then the meter and its window on the machine's locale and
// folders and on `seams`, until it ends. Returns the exit status.
int run_program(int argc, char** argv, const ProgramSeams& seams);

}  // namespace movira
