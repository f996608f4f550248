#pragma once

#include <cstdint>
#include <string>

#include "core/tariff.h"

namespace movira::core {

// A link's byte counters as the system gives them.
struct ByteCounts {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    friend bool operator==(const ByteCounts&, const ByteCounts&) = default;
};

// The bytes of `counts` that `direction` counts.
std::uint64_t counted_bytes(const ByteCounts& counts, TrafficDirection direction);

// One link's counters followed through a call, one reading a tick. A session runs from the
// first reading of a link, which counts nothing (what went before the call is not its
// traffic), to the end of the call; a counter that goes back (the interface came back)
// starts a new one from zero, never a negative amount.
class TrafficSession final {
public:
    // What the reading adds to the last one of the same link; the first of a link adds nothing.
    ByteCounts follow(const std::string& link, const ByteCounts& reading);
    // The steps of `volume` the session has begun: its traffic in started steps.
    std::uint64_t steps_begun(const VolumePrice& volume) const;
    // Those already charged.
    std::uint64_t steps_charged = 0;
    void end() { *this = {}; }

private:
    std::string link_;
    bool open_ = false;
    ByteCounts base_;  // the reading the session counts from
    ByteCounts last_;
};

// The amount of `steps` further steps of `volume` when the period has charged `charged_kib`
// KiB of that tariff already: only what lies past the package is paid, a step that straddles
// its end in part.
double volume_amount(const VolumePrice& volume, std::uint64_t charged_kib, std::uint64_t steps);

}  // namespace movira::core
