#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/pppd_options.h"
#include "dialup/root_files.h"

namespace movira::dialup {

// The wvdial that started a pppd: its dialer section and its configuration file.
struct WvdialCall {
    std::string dialer;  // "Defaults" when the command line names none
    std::string config;  // below the root; empty when the named file is refused
};

// One running pppd, as its pid file, its command line and its options files tell.
struct PppLink {
    std::uint32_t pid = 0;
    std::string interface;  // empty while pppd has not made one yet
    std::string entry_name;
    PppdOptions options;
    std::optional<WvdialCall> wvdial;  // set when wvdial started this pppd
};

// What the pid files of one pppd tell: pppN.pid names the interface, ppp-NAME.pid the link
// and, once pppd has one, the interface on its second line.
struct PidFile {
    std::string interface;
    std::string linkname;

    bool operator==(const PidFile&) const = default;
};

// The pid files under run/ and run/pppd/, by the pid they hold. The watch starts from them:
// its cost follows the links, not the processes.
std::map<std::uint32_t, PidFile> pid_files(const RootFiles& files);

// The pppd a pid file names, from its command line and options; nothing when that process
// is not pppd (a stale pid file).
std::optional<PppLink> link_of(const RootFiles& files, std::uint32_t pid, const PidFile& pid_file);

// ppp2 before ppp10.
bool interface_order(const PppLink& a, const PppLink& b);

// Whether sys/class/net/INTERFACE is a PPP interface that is up.
bool interface_up(const RootFiles& files, std::string_view interface);

// The number the link dials: from wvdial's configuration or from its connect command. The
// first file that could not be read for it is kept in `problem`.
std::string link_number(const RootFiles& files, const PppLink& link,
                        platform::FileProblem& problem);

}  // namespace movira::dialup
