#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/root_files.h"

namespace movira::dialup {

// The options of one pppd that tell what kind of link it is and how it dials; the last
// of a repeated option wins.
struct PppdOptions {
    std::string linkname;
    std::string call;
    std::string connect;
    std::string pty;
    std::string device;
    std::vector<std::string> plugins;
    platform::FileProblem unreadable;  // the first options or peers file that could not be read
};

// The words of a pppd options file: blanks separate them, double or single quotes keep
// blanks inside one, a backslash takes the next character as it is, "#" starting a word
// comments out the rest of the line.
std::vector<std::string> pppd_words(std::string_view text);

// The options pppd runs with: etc/ppp/options, then the command line, the files of `call`
// (etc/ppp/peers/NAME) and `file` read where they stand. Names that would leave their
// folder are not followed; a file already read is not read again, and one pass reads a
// few files at most.
PppdOptions pppd_options(const RootFiles& files, std::span<const std::string> command_line);

// The options of the peer `call NAME` would start.
PppdOptions peer_options(const RootFiles& files, const std::string& peer);

// Links over Ethernet, ATM, L2TP or a pty without a dialler are not dial-up.
bool is_dialup(const PppdOptions& options);

}  // namespace movira::dialup
