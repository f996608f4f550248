#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/file_write_notices.h"
#include "platform/qt/descriptor_watch.h"

namespace movira {

// tariffs.ini rewritten while the meter runs (by hand, by movira --calendar, or by the meter
// itself), told through the program's one epoll descriptor as the dial-up watch's notices are:
// `may_have_changed` runs on the event loop after each such write, never on an idle tick.
class TariffsWatch final {
public:
    TariffsWatch(platform::DescriptorWatch& watch, const std::string& folder,
                 std::function<void()> may_have_changed);
    ~TariffsWatch();
    TariffsWatch(const TariffsWatch&) = delete;
    TariffsWatch& operator=(const TariffsWatch&) = delete;

private:
    platform::DescriptorWatch& watch_;
    const std::unique_ptr<platform::FileWriteNotices> notices_;
};

}  // namespace movira
