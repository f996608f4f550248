#include "dialup/traffic_counters.h"

#include <fcntl.h>

#include <cerrno>

#include "dialup/root_files.h"
#include "platform/exact_number.h"
#include "platform/regular_file.h"
#include "platform/text_chars.h"
#include "platform/warn.h"

namespace movira::dialup {

namespace {

std::string counter_path(const std::string& root, std::string_view interface,
                         std::string_view counter) {
    std::string path = root;
    if (path.empty() || path.back() != '/') path += '/';
    return path + "sys/class/net/" + std::string(interface) + "/statistics/" + std::string(counter);
}

// The decimal count a counter file holds, a line end after it.
std::optional<std::uint64_t> read_count(int fd) {
    char text[32];
    const long got = platform::read_from_start(fd, text, sizeof text);
    if (got <= 0) return std::nullopt;
    const std::string_view digits = platform::trimmed(
        std::string_view(text, static_cast<std::size_t>(got)), platform::is_white_space);
    const std::optional<std::uint64_t> value = platform::exact_number<std::uint64_t>(digits);
    if (!value) errno = 0;
    return value;
}

}  // namespace

bool TrafficCounters::open(std::string_view interface) {
    close();
    std::size_t size = 0;
    const std::string received = counter_path(root_, interface, "rx_bytes");
    const std::string sent = counter_path(root_, interface, "tx_bytes");
    received_.emplace(platform::open_regular_file(received, O_RDONLY, size));
    sent_.emplace(platform::open_regular_file(sent, O_RDONLY, size));
    if (!received_->valid() || !sent_->valid()) {
        const int error = errno;
        platform::warn("cannot read " + (received_->valid() ? sent : received) + ": " +
                       platform::file_error_text(error));
        close();
        return false;
    }
    interface_ = interface;
    return true;
}

void TrafficCounters::close() {
    interface_.clear();
    received_.reset();
    sent_.reset();
}

std::optional<InterfaceBytes> TrafficCounters::read(std::string_view interface) {
    if (interface.empty() || !is_plain_name(interface)) return std::nullopt;
    if (interface != interface_ && !open(interface)) return std::nullopt;
    const auto received = read_count(received_->get());
    const auto sent = received ? read_count(sent_->get()) : std::nullopt;
    if (!received || !sent) {
        const int error = errno;
        platform::warn("cannot read the byte counters of " + interface_ + " below " + root_ + ": " +
                       (error == 0 ? std::string("no count") : platform::file_error_text(error)));
        close();
        return std::nullopt;
    }
    return InterfaceBytes{*received, *sent};
}

}  // namespace movira::dialup
