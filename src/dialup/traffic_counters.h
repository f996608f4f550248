#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/descriptor.h"

namespace movira::dialup {

// The bytes an interface has received and sent, as the kernel counts them since it came up.
struct InterfaceBytes {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};

// The byte counters of one interface at a time, sys/class/net/INTERFACE/statistics/rx_bytes
// and tx_bytes below `root`. Each is opened once, as every file is (no FIFO waited on, nothing
// but a regular file read), and then read again from its start at each question: two system
// calls a tick, where opening them anew would cost ten. Another interface, or a read that
// fails (the interface went away), opens them anew at the next question.
class TrafficCounters final {
public:
    explicit TrafficCounters(std::string root) : root_(std::move(root)) {}

    // Nothing for a name that is no plain interface name, or counters that cannot be read,
    // which is said once on stderr.
    std::optional<InterfaceBytes> read(std::string_view interface);

private:
    bool open(std::string_view interface);
    void close();

    const std::string root_;
    std::string interface_;  // whose counters the descriptors hold; "" when none
    std::optional<platform::Descriptor> received_;
    std::optional<platform::Descriptor> sent_;
};

}  // namespace movira::dialup
