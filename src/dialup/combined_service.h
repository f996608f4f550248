#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "dialup/dialup_service.h"

namespace movira::dialup {

// Two dial-up services as one: the links of `first`, then those of `second`, and each entry
// looked up in `first` before `second`.
//
// One link seen by both is reported once, as `first` reports it. A link is the same when
// a link of `second` is named after the device of one of `first`'s: a pppd started without
// a peer or link name is named after its interface, and NetworkManager, which starts pppd
// so, names that interface as the device of its own link.
class CombinedService final : public DialupService {
public:
    CombinedService(DialupService& first, DialupService& second) : first_(first), second_(second) {}

    const std::vector<Link>& links() override;
    std::optional<EntryNumber> number(std::string_view entry_name) override;
    std::string interface_name(std::string_view entry_name) override;
    std::string modem_path(std::string_view entry_name) override;
    std::string serial_port(std::string_view entry_name) override;
    bool may_have_changed() override;
    // The one service's notices that has them: pppd's; NetworkManager's come as signals.
    ChangeNotices* notices() override;

private:
    DialupService& first_;
    DialupService& second_;
    // Kept from call to call, so that a listing reuses the room of the last one.
    std::vector<Link> links_;
    std::vector<std::string_view> first_devices_;
};

}  // namespace movira::dialup
