#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/dialup_service.h"

namespace movira::networkmanager {

// One NetworkManager connection of a kind that dials, as the last answer of the daemon
// told it.
struct DialLink {
    std::uint32_t handle = 0;  // from the active connection's object path; never a pid
    std::string name;          // the connection's id
    std::string number_text;   // the dialled number as set, or the APN when none is set
    std::string interface;     // the IP interface, "ppp0" when pppd carries the link
    bool up = false;           // activated: the link carries traffic
    std::string modem;         // the device's Udi: a modem's ModemManager path

    bool operator==(const DialLink&) const = default;
};

// The dial-up service answered from the links NetworkManager told last: those up are the
// links, every one is an entry. Asks nothing itself, so a tick that asks never waits.
class DialLinks final : public dialup::DialupService {
public:
    // The links of a new answer: none when the daemon left or did not answer.
    void replace(std::vector<DialLink> links);
    const std::vector<DialLink>& all() const { return all_; }

    const std::vector<dialup::Link>& links() override { return up_; }
    std::optional<dialup::EntryNumber> number(std::string_view entry_name) override;
    std::string interface_name(std::string_view entry_name) override;
    std::string modem_path(std::string_view entry_name) override;
    // True once after each new answer, and at first.
    bool may_have_changed() override;

private:
    std::vector<DialLink> all_;
    std::vector<dialup::Link> up_;
    bool changed_ = true;
};

}  // namespace movira::networkmanager
