#include "program/tariffs_watch.h"

#include <utility>

#include "platform/warn.h"

namespace movira {

TariffsWatch::TariffsWatch(platform::DescriptorWatch& watch, const std::string& folder,
                           std::function<void()> may_have_changed)
    : watch_(watch), notices_(platform::FileWriteNotices::open(folder, "tariffs.ini")) {
    if (!notices_) {
        platform::warn("cannot watch " + folder +
                       " for changes of tariffs.ini; an edit of it takes effect at the next start");
        return;
    }
    watch_.add(notices_->descriptor(), [this, changed = std::move(may_have_changed)] {
        if (notices_->take()) changed();
    });
}

TariffsWatch::~TariffsWatch() {
    if (notices_) watch_.remove(notices_->descriptor());
}

}  // namespace movira
