#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/change_notices.h"
#include "dialup/number_problems.h"
#include "dialup/ppp_links.h"
#include "dialup/ras_api.h"
#include "dialup/root_files.h"

namespace movira::dialup {

// How the service learns that the files changed.
enum class Watching {
    notices,     // kernel notices where they can be had, else a scan on every probe
    every_probe  // a scan on every probe
};

// The remote access service of Linux: the running pppd dial-up links and the numbers
// their peers dial, read from the files pppd, chat and wvdial leave below `root`. Nothing
// is run and nothing is written.
//
// Connections are pppd links whose interface is up, minus PPPoE, PPPoATM, L2TP and bare
// pty links. An entry is a running link's name (its linkname, its `call` peer, "wvdial
// NAME", or its interface), a peer in etc/ppp/peers/, or a wvdial dialer section.
//
// One snapshot answers a whole tick: the number lookups of running links answer from the
// last enumeration's. With kernel notices, every enumeration asks them, and scans only when
// one came. Without, an enumeration whose buffer holds no record (the watch's probe, its
// first call of a tick) scans, and so does any other once the snapshot is half a second
// old, for callers that never probe; the fetch right after a probe answers from it.
class PppService final : public RasApi, public NumberProblems {
public:
    // The entry record this service fills ends with the local number.
    static constexpr std::uint32_t kEntryRecordSize = 156;

    explicit PppService(std::string root = "/", Watching watching = Watching::notices);
    // Its notices refer to its own files: it stays where it was made.
    PppService(const PppService&) = delete;
    PppService& operator=(const PppService&) = delete;

    std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                      std::uint32_t* connection_count) override;
    std::uint32_t RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                         std::uint8_t* entry_buffer,
                                         std::uint32_t* entry_size) override;

    FileProblem number_problem(std::string_view entry_name) const override;

    // Whether kernel notices stand in for the scan on every probe.
    bool notified() const { return notices_ != nullptr; }
    // Those notices, for an event loop to watch; nothing without them.
    ChangeNotices* notices() { return notices_.get(); }
    // Whether the next enumeration may answer otherwise than the last: false only while
    // notices taken by a loop say nothing changed and no second scan is due.
    bool may_answer_otherwise() const {
        return !links_ || rescan_ || notices_ == nullptr || !notices_->quiet();
    }

private:
    // A running pppd as the last scan found it.
    struct LinkState {
        PppLink link;
        bool active = false;  // a dial-up link whose interface is up
        std::string number;
        FileProblem problem;
    };

    // What was learnt of one pid: kept while its pid file says the same and no file it was
    // learnt from has a new stamp (a process folder in proc/ stands for the process).
    struct KnownPid {
        PidFile pid_file;
        std::optional<PppLink> link;  // nothing for a pid that is no pppd
        std::string number;
        FileProblem problem;
        std::set<std::string> paths;
        std::vector<FileStamp> stamps;
    };

    // A fresh scan, unless notices say nothing changed since the last one or, without
    // notices, the snapshot is of this tick and `probe` is false.
    void refresh(bool probe);
    const std::vector<LinkState>& snapshot();
    std::vector<LinkState> scan();
    const KnownPid& learn(std::uint32_t pid, const PidFile& pid_file, TouchedPaths& touched);
    bool still_true(const KnownPid& known) const;
    // The local number of an entry; nothing when no link or configuration names it. The
    // first file that could not be read for it is kept in `problem`.
    std::optional<std::string> entry_number(std::string_view entry_name, FileProblem& problem);

    const RootFiles files_;
    std::unique_ptr<ChangeNotices> notices_;
    std::optional<std::vector<LinkState>> links_;
    std::chrono::steady_clock::time_point scanned_at_;
    std::map<std::uint32_t, KnownPid> known_;
    // A scan's reads went unwatched for a moment: the next probe scans again.
    bool rescan_ = false;
    // What the last lookup of each entry's number could not read.
    std::map<std::string, FileProblem, std::less<>> problems_;
};

}  // namespace movira::dialup
