#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_problem.h"

namespace movira::dialup {

class ChangeNotices;

// One dial-up link that is up.
struct Link {
    std::uint32_t handle = 0;  // unique while the link lives
    std::string entry_name;
    std::string device_name;  // the serial device or the interface the link runs on
    bool operator==(const Link&) const = default;
};

// An entry's number as the entry gives it, and why it holds no digit when it holds none.
struct EntryNumber {
    std::string text;  // an APN where the link dials no number
    platform::FileProblem problem;
    bool operator==(const EntryNumber&) const = default;
};

// A source of dial-up links: the links up, each entry's number, and whether either may have
// changed. The program's one seam to the dial-up world; nothing crosses it as a record.
class DialupService {
public:
    virtual ~DialupService() = default;

    // The links up now, in the service's order; valid until the next call. Each call is a
    // tick's first question: the number lookups after it answer from the same look.
    virtual const std::vector<Link>& links() = 0;
    // The number of an entry, a link's or one only configured; nothing when no entry has
    // that name.
    virtual std::optional<EntryNumber> number(std::string_view entry_name) = 0;
    // Asked once before a listing: false only when links() and number() would answer as at
    // the last listing. A service that learns of changes by being told takes note here.
    virtual bool may_have_changed() = 0;
    // The network interface a link up of that entry runs on ("ppp0"); "" when no link up
    // has that name or it has no interface yet. Answered from the last listing.
    virtual std::string interface_name(std::string_view /*entry_name*/) { return {}; }
    // The D-Bus path of the modem a link up of that entry runs on, as the service that brought
    // it up names the modem; "" when it names none. Answered from the last listing.
    virtual std::string modem_path(std::string_view /*entry_name*/) { return {}; }
    // The serial port a link up of that entry dials on, named as in /dev ("ttyUSB0"); "" when
    // it names none. Answered from the last listing.
    virtual std::string serial_port(std::string_view /*entry_name*/) { return {}; }
    // The kernel notices an event loop is to watch for this service; null when it has none.
    virtual ChangeNotices* notices() { return nullptr; }
};

}  // namespace movira::dialup
