#pragma once

#include <cstdint>
#include <string>

namespace movira::networkmanager {

// One NetworkManager connection of a kind that dials, as the last answer of the daemon
// told it.
struct DialLink {
    std::uint32_t handle = 0;  // from the active connection's object path; never a pid
    std::string name;          // the connection's id
    std::string number_text;   // the dialled number as set, or the APN when none is set
    std::string interface;     // the IP interface, "ppp0" when pppd carries the link
    bool up = false;           // activated: the link carries traffic

    bool operator==(const DialLink&) const = default;
};

}  // namespace movira::networkmanager
