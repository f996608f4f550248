#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "dialup/root_files.h"
#include "platform/descriptor.h"

namespace movira::dialup {

// What the notices since the last look concern, the larger one when both came.
enum class Notice {
    none,
    links,  // a pid file, or a network interface: the links are to be listed again
    files   // any other file a scan read: what was learnt from files may be out of date
};

// Tells, without ever waiting, whether what a scan of the dial-up files read may have
// changed: inotify on the folders of the files the scan read (the pid-file folders among
// them) and rtnetlink link events, the kernel's word that an interface came, went, or went
// up or down. The check itself is one poll() of the two descriptors, unless an event loop
// watches them (`hand_to_loop`): then it asks the kernel nothing.
class ChangeNotices final {
public:
    // Nothing when either kind of notice cannot be had (no inotify, no netlink socket).
    static std::unique_ptr<ChangeNotices> open(const RootFiles& files);

    // Follows exactly what the last scan asked for from now on. True when it had to add a
    // watch: what changed between that scan's read and the watch went unseen.
    bool follow(const TouchedPaths& touched);

    // What the notices since the last call concern: a listed folder's pid files or any
    // network interface (links), another followed file (files), or nothing.
    Notice changed();

    // The inotify and netlink descriptors, for an event loop that watches them for reading
    // and calls arrived() when one is ready. From now on changed() polls nothing itself.
    std::array<int, 2> hand_to_loop();
    // The loop found `descriptor` readable: what came is read now and told by the next
    // changed().
    void arrived(int descriptor);
    // Handed to a loop, nothing came since the last changed(); false without a loop, which
    // cannot know without looking.
    bool quiet() const { return loop_watches_ && arrived_ == Notice::none; }

    // Takes the descriptors; open() is the way to make one.
    ChangeNotices(const RootFiles& files, int inotify, int netlink);

private:
    // What matters of one watched folder: some of its names, or every name a pid file of
    // pppd (or the pppd folder) may have.
    struct Interest {
        std::set<std::string, std::less<>> names;
        bool ppp_names = false;
        bool operator==(const Interest&) const = default;
    };

    // Reads what came on the descriptors said to be ready.
    Notice take(bool files_ready, bool links_ready);
    Notice read_file_notices();
    bool drain_link_notices();

    const RootFiles& files_;
    platform::Descriptor inotify_;
    platform::Descriptor netlink_;
    std::map<std::string, int> watch_of_folder_;
    std::map<int, Interest> interest_of_watch_;
    bool loop_watches_ = false;
    Notice arrived_ = Notice::none;  // what the loop took since the last changed()
};

}  // namespace movira::dialup
