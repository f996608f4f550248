// The program's test build: the dial-up root, the clock's start and its speed come from the
// environment.
#include "dialup/ppp_service.h"
#include "program/run_program.h"
#include "test_seams.h"

int main(int argc, char** argv) {
    using namespace movira;
    const test_seams::ScaledClock clock(test_seams::clock_scale(), test_seams::clock_start());
    const std::string root = test_seams::dialup_root();
    dialup::PppService service(root);
    return run_program(argc, argv, {clock, service, clock.timer_intervals(), root});
}
