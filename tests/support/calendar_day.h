#pragma once

#include <chrono>

namespace movira::testing {

// A civil date as the tests write it: on(2026, 12, 22).
constexpr std::chrono::sys_days on(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return sys_days(year(y) / month(m) / day(d));
}

}  // namespace movira::testing
