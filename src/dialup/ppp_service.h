#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <map>

#include "dialup/number_problems.h"
#include "dialup/ppp_links.h"
#include "dialup/ras_api.h"
#include "dialup/root_files.h"

namespace movira::dialup {

// The remote access service of Linux: the running pppd dial-up links and the numbers
// their peers dial, read from the files pppd, chat and wvdial leave below `root`. Every
// call reads afresh; nothing is run and nothing is written.
//
// Connections are pppd links whose interface is up, minus PPPoE, PPPoATM, L2TP and bare
// pty links. An entry is a running link's name (its linkname, its `call` peer, "wvdial
// NAME", or its interface), a peer in etc/ppp/peers/, or a wvdial dialer section.
class PppService final : public RasApi, public NumberProblems {
public:
    // The entry record this service fills ends with the local number.
    static constexpr std::uint32_t kEntryRecordSize = 156;

    explicit PppService(std::string root = "/");

    std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                      std::uint32_t* connection_count) override;
    std::uint32_t RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                         std::uint8_t* entry_buffer,
                                         std::uint32_t* entry_size) override;

    FileProblem number_problem(std::string_view entry_name) const override;

private:
    std::vector<PppLink> active_links() const;
    // The local number of an entry; nothing when no link or configuration names it. The
    // first file that could not be read for it is kept in `problem`.
    std::optional<std::string> entry_number(std::string_view entry_name, FileProblem& problem) const;

    const RootFiles files_;
    // What the last lookup of each entry's number could not read.
    std::map<std::string, FileProblem, std::less<>> problems_;
};

}  // namespace movira::dialup
