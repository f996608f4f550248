#include "core/traffic_session.h"

#include <algorithm>

namespace movira::core {

std::uint64_t counted_bytes(const ByteCounts& counts, TrafficDirection direction) {
    switch (direction) {
        case TrafficDirection::in:
            return counts.received;
        case TrafficDirection::out:
            return counts.sent;
        case TrafficDirection::both:
            break;
    }
    return counts.received + counts.sent;
}

ByteCounts TrafficSession::follow(const std::string& link, const ByteCounts& reading) {
    if (!open_ || link != link_) {
        *this = {};
        link_ = link;
        open_ = true;
        base_ = last_ = reading;
        return {};
    }
    if (reading.received < last_.received || reading.sent < last_.sent) {
        // The interface came back: its counters count from its start, all of it this call's.
        base_ = last_ = {};
        steps_charged = 0;
    }
    const ByteCounts added{reading.received - last_.received, reading.sent - last_.sent};
    last_ = reading;
    return added;
}

std::uint64_t TrafficSession::steps_begun(const VolumePrice& volume) const {
    const ByteCounts session{last_.received - base_.received, last_.sent - base_.sent};
    const std::uint64_t bytes = counted_bytes(session, volume.direction);
    const std::uint64_t step = static_cast<std::uint64_t>(volume.step_kb) * 1024;
    return bytes / step + (bytes % step != 0);
}

double volume_amount(const VolumePrice& volume, std::uint64_t charged_kib, std::uint64_t steps) {
    const double free_kib = std::max(0.0, static_cast<double>(volume.included_mb)) * kib_per_mb;
    const double before = static_cast<double>(charged_kib);
    const double after = before + static_cast<double>(steps) * volume.step_kb;
    const double paid_kib = std::max(0.0, after - std::max(before, free_kib));
    return static_cast<double>(volume.price) * paid_kib / kib_per_mb;
}

}  // namespace movira::core
