#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace movira::platform {

// Says a failure the user cannot see otherwise: one line "movira: <what>: <reason>" on
// stderr, the reason being strerror(error_number) and left out when error_number is 0.
// The same `what` is said at most once a minute, so a failure that repeats on every tick
// does not flood the log. Not thread-safe: the program runs on one thread.
void warn(std::string_view what, int error_number = 0);

// The line warn() writes, without its newline.
std::string warning_line(std::string_view what, int error_number);

// Remembers when each text was last said, on the monotonic clock.
class WarningLimiter final {
public:
    using Moment = std::chrono::steady_clock::time_point;

    // True when `what` has not been said in the minute before `now`; then remembers `now`.
    bool may_say(std::string_view what, Moment now);

private:
    void forget_older_than_a_minute(Moment now);

    std::map<std::string, Moment, std::less<>> last_said_;
};

}  // namespace movira::platform
