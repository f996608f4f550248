#pragma once

#include <cstdint>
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

// The pppd processes that the pid files under run/ and run/pppd/ name, by interface.
// Starts from the pid files: the cost follows the links, not the processes.
std::vector<PppLink> running_links(const RootFiles& files);

// Whether sys/class/net/INTERFACE is a PPP interface that is up.
bool interface_up(const RootFiles& files, std::string_view interface);

// The number the link dials: from wvdial's configuration or from its connect command. The
// first file that could not be read for it is kept in `problem`.
std::string link_number(const RootFiles& files, const PppLink& link, FileProblem& problem);

}  // namespace movira::dialup
