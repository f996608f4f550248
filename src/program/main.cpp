// The program on the machine's clock and its dial-up service.
#include "dialup/ppp_service.h"
#include "platform/local_clock.h"
#include "program/run_program.h"

int main(int argc, char** argv) {
    const movira::platform::SystemClock clock;
    movira::dialup::PppService service;
    return movira::run_program(argc, argv, {clock, service, {}});
}
