#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/local_clock.h"

namespace movira::core {

// Dates and moments of the local clock in ISO form: "2026-12-22", "2026-12-22T10:15:00".
std::string iso_date(std::chrono::sys_days date);
std::string iso_date_time(const platform::LocalTime& moment);
// Only the exact form iso_date_time writes, for a real date and time.
std::optional<platform::LocalTime> parse_iso_date_time(std::string_view text);

}  // namespace movira::core
