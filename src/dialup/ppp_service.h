#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/change_notices.h"
#include "dialup/dialup_service.h"
#include "dialup/ppp_links.h"
#include "dialup/root_files.h"
#include "platform/file_problem.h"

namespace movira::dialup {

// How the service learns that the files changed.
enum class Watching {
    notices,       // kernel notices where they can be had, else a scan on every listing
    every_listing  // a scan on every listing
};

// The dial-up service of Linux: the running pppd dial-up links and the numbers their
// peers dial, read from the files pppd, chat and wvdial leave below `root`. Nothing
// is run and nothing is written.
//
// Links are pppd links whose interface is up, minus PPPoE, PPPoATM, L2TP and bare
// pty links. An entry is a running link's name (its linkname, its `call` peer, "wvdial
// NAME", or its interface), a peer in etc/ppp/peers/, or a wvdial dialer section.
//
// One snapshot answers a whole tick: the number lookups of running links answer from the
// last listing's. With kernel notices, every listing asks them, and scans only when one
// came; without, every listing scans.
class PppService final : public DialupService {
public:
    explicit PppService(std::string root = "/", Watching watching = Watching::notices);
    // Its notices refer to its own files: it stays where it was made.
    PppService(const PppService&) = delete;
    PppService& operator=(const PppService&) = delete;

    const std::vector<Link>& links() override;
    std::optional<EntryNumber> number(std::string_view entry_name) override;
    std::string interface_name(std::string_view entry_name) override;
    // The device of its options ("/dev/ttyUSB0") without "/dev/".
    std::string serial_port(std::string_view entry_name) override;
    // False only while notices taken by a loop say nothing changed and no second scan is due.
    bool may_have_changed() override {
        return !links_ || rescan_ || notices_ == nullptr || !notices_->quiet();
    }
    // Those notices, for an event loop to watch; nothing without them.
    ChangeNotices* notices() override { return notices_.get(); }

    // Whether kernel notices stand in for the scan on every listing.
    bool notified() const { return notices_ != nullptr; }

private:
    // A running pppd as the last scan found it.
    struct LinkState {
        PppLink link;
        bool active = false;  // a dial-up link whose interface is up
        std::string number;
        platform::FileProblem problem;
    };

    // What was learnt of one pid: kept while its pid file says the same and no file it was
    // learnt from has a new stamp (a process folder in proc/ stands for the process).
    struct KnownPid {
        PidFile pid_file;
        std::optional<PppLink> link;  // nothing for a pid that is no pppd
        std::string number;
        platform::FileProblem problem;
        std::set<std::string> paths;
        std::vector<FileStamp> stamps;
    };

    // A fresh scan, unless notices say nothing changed since the last one.
    void refresh();
    const std::vector<LinkState>& snapshot();
    std::vector<LinkState> scan();
    const KnownPid& learn(std::uint32_t pid, const PidFile& pid_file, TouchedPaths& touched);
    bool still_true(const KnownPid& known) const;
    // The local number of an entry; nothing when no link or configuration names it. The
    // first file that could not be read for it is kept in `problem`.
    std::optional<std::string> entry_number(std::string_view entry_name,
                                            platform::FileProblem& problem);

    const RootFiles files_;
    std::unique_ptr<ChangeNotices> notices_;
    std::optional<std::vector<LinkState>> links_;
    std::vector<Link> up_;  // the active ones of links_
    std::map<std::uint32_t, KnownPid> known_;
    // A scan's reads went unwatched for a moment, twice over: the next listing scans again.
    bool rescan_ = false;
};

}  // namespace movira::dialup
