#include "ui/termination_signals.h"

#include <csignal>
#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace movira::ui {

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

TerminationSignals::TerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_) != 0) return;
    ::fcntl(sockets_[0], F_SETFL, O_NONBLOCK);
    ::fcntl(sockets_[1], F_SETFL, O_NONBLOCK);
    write_end = sockets_[1];

    notifier_ = new QSocketNotifier(sockets_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : handled_signals) ::sigaction(signal_number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    for (const int signal_number : handled_signals) std::signal(signal_number, SIG_DFL);
    write_end = -1;
    for (const int socket : sockets_)
        if (socket >= 0) ::close(socket);
}

void TerminationSignals::drain() {
    char bytes[16];
    while (::read(sockets_[0], bytes, sizeof bytes) > 0) {
    }
    emit termination_requested();
}

}  // namespace movira::ui
