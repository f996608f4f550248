#include "platform/qt/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/descriptor.h"
#include "platform/warn.h"

namespace movira::platform {

namespace {

constexpr int handled_signals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end, for the handler; one instance of the program installs it.
volatile std::sig_atomic_t write_end = -1;

extern "C" void on_termination_signal(int) {
    const int saved_errno = errno;
    const char byte = 1;
    // A full pipe already holds a request, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(write_end, &byte, 1);
    errno = saved_errno;
}

}  // namespace

// Without the pair, or without the handlers, SIGTERM ends the program without saving.
TerminationSignals::TerminationSignals(DescriptorWatch& watch) : watch_(watch) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0) {
        warn("cannot watch for SIGTERM; the counters are not saved when it comes", errno);
        return;
    }
    write_end = sockets_[1];

    watch_.add(sockets_[0], [this] { drain(); });

    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : handled_signals) {
        if (::sigaction(signal_number, &action, nullptr) != 0)
            warn(std::string("cannot handle ") + sigabbrev_np(signal_number), errno);
    }
}

TerminationSignals::~TerminationSignals() {
    for (const int signal_number : handled_signals) std::signal(signal_number, SIG_DFL);
    write_end = -1;
    watch_.remove(sockets_[0]);
    for (const int socket : sockets_)
        if (socket >= 0) close_descriptor(socket);
}

void TerminationSignals::drain() {
    char bytes[16];
    while (::read(sockets_[0], bytes, sizeof bytes) > 0) {}
    emit termination_requested();
}

}  // namespace movira::platform
