#include "platform/warn.h"

#include <cstdio>
#include <cstring>

namespace movira::platform {
namespace {

constexpr auto kQuietPeriod = std::chrono::minutes(1);

// Texts that carry a file name could pile up; past this many, the stale ones go.
constexpr std::size_t kRememberedTexts = 64;

}  // namespace

std::string warning_line(std::string_view what, int error_number) {
    std::string line = "movira: ";
    line += what;
    if (error_number != 0) {
        line += ": ";
        line += std::strerror(error_number);
    }
    return line;
}

bool WarningLimiter::may_say(std::string_view what, Moment now) {
    const auto found = last_said_.find(what);
    if (found != last_said_.end()) {
        if (now - found->second < kQuietPeriod) return false;
        found->second = now;
        return true;
    }
    if (last_said_.size() >= kRememberedTexts) forget_older_than_a_minute(now);
    last_said_.emplace(std::string(what), now);
    return true;
}

void WarningLimiter::forget_older_than_a_minute(Moment now) {
    std::erase_if(last_said_,
                  [now](const auto& entry) { return now - entry.second >= kQuietPeriod; });
}

void warn(std::string_view what, int error_number) {
    static WarningLimiter limiter;
    if (!limiter.may_say(what, std::chrono::steady_clock::now())) return;
    const std::string line = warning_line(what, error_number) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace movira::platform
