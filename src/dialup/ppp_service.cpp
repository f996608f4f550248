#include "ppp_service.h"

#include <algorithm>

#include "dialup/connect_number.h"
#include "dialup/wvdial_config.h"
#include "platform/text_chars.h"

namespace movira::dialup {

namespace {

constexpr std::string_view kWvdialPrefix = "wvdial ";

}  // namespace

PppService::PppService(std::string root, Watching watching)
    : files_(std::move(root)),
      notices_(watching == Watching::notices ? ChangeNotices::open(files_) : nullptr) {}

namespace {

// The stamp that tells whether what was read at `path` still holds: for a file of a process,
// its process folder, since proc/ files may get new inodes and times for the same process.
std::string stamped_path(const std::string& path) {
    if (!path.starts_with("proc/")) return path;
    return path.substr(0, path.find('/', 5));
}

}  // namespace

bool PppService::still_true(const KnownPid& known) const {
    std::size_t i = 0;
    for (const auto& path : known.paths)
        if (files_.stamp(stamped_path(path)) != known.stamps[i++]) return false;
    return true;
}

const PppService::KnownPid& PppService::learn(std::uint32_t pid, const PidFile& pid_file,
                                              TouchedPaths& touched) {
    const auto found = known_.find(pid);
    if (found != known_.end() && found->second.pid_file == pid_file && still_true(found->second)) {
        touched.files.insert(found->second.paths.begin(), found->second.paths.end());
        return found->second;
    }
    const TouchedPaths before = files_.take_touched();
    KnownPid known{pid_file, link_of(files_, pid, pid_file), {}, {}, {}, {}};
    if (known.link) known.number = link_number(files_, *known.link, known.problem);
    known.paths = files_.take_touched().files;
    for (const auto& path : known.paths) known.stamps.push_back(files_.stamp(stamped_path(path)));
    touched.files.insert(before.files.begin(), before.files.end());
    touched.folders.insert(before.folders.begin(), before.folders.end());
    touched.files.insert(known.paths.begin(), known.paths.end());
    return known_[pid] = std::move(known);
}

std::vector<PppService::LinkState> PppService::scan() {
    TouchedPaths touched;
    std::vector<LinkState> states;
    std::map<std::uint32_t, KnownPid> kept;
    for (const auto& [pid, pid_file] : pid_files(files_)) {
        const KnownPid& known = learn(pid, pid_file, touched);
        if (known.link) {
            LinkState state{*known.link, false, known.number, known.problem};
            state.active =
                is_dialup(state.link.options) && interface_up(files_, state.link.interface);
            states.push_back(std::move(state));
        }
        kept.insert(known_.extract(pid));
    }
    known_ = std::move(kept);  // pids no pid file names any more are forgotten
    std::sort(states.begin(), states.end(), [](const LinkState& a, const LinkState& b) {
        return interface_order(a.link, b.link);
    });
    const TouchedPaths rest = files_.take_touched();
    touched.files.insert(rest.files.begin(), rest.files.end());
    touched.folders.insert(rest.folders.begin(), rest.folders.end());
    if (notices_ != nullptr) rescan_ = notices_->follow(touched);
    return states;
}

void PppService::refresh() {
    if (notices_ != nullptr) {
        const Notice notice = notices_->changed();
        // A file other than a pid file changed: nothing learnt from files is to be trusted.
        if (notice == Notice::files) known_.clear();
        if (notice == Notice::none && links_ && !rescan_) return;
    }
    links_ = scan();
    // What changed before a new watch was there is seen by one more look.
    if (rescan_) links_ = scan();
    up_.clear();
    for (const auto& state : *links_)
        if (state.active)
            up_.push_back({state.link.pid, state.link.entry_name, state.link.options.device});
}

const std::vector<PppService::LinkState>& PppService::snapshot() {
    if (!links_) refresh();
    return *links_;
}

const std::vector<Link>& PppService::links() {
    refresh();
    return up_;
}

std::optional<EntryNumber> PppService::number(std::string_view entry_name) {
    if (entry_name.empty()) return std::nullopt;
    EntryNumber found;
    auto text = entry_number(entry_name, found.problem);
    if (!text) return std::nullopt;
    found.text = std::move(*text);
    // A file that stood in the way matters only when no number came through.
    if (!platform::digits_only(found.text).empty()) found.problem = {};
    return found;
}

std::string PppService::interface_name(std::string_view entry_name) {
    for (const auto& state : snapshot())
        if (state.active && state.link.entry_name == entry_name) return state.link.interface;
    return {};
}

std::string PppService::serial_port(std::string_view entry_name) {
    constexpr std::string_view kDevices = "/dev/";
    for (const auto& state : snapshot()) {
        if (!state.active || state.link.entry_name != entry_name) continue;
        const std::string& device = state.link.options.device;
        return device.starts_with(kDevices) ? device.substr(kDevices.size()) : std::string();
    }
    return {};
}

std::optional<std::string> PppService::entry_number(std::string_view entry_name,
                                                    platform::FileProblem& problem) {
    // A running link first: its command line may dial otherwise than its peer file.
    for (const auto& state : snapshot()) {
        if (state.link.entry_name != entry_name) continue;
        problem = state.problem;
        return state.number;
    }
    const std::string peer(entry_name);
    if (is_plain_name(peer) && files_.exists("etc/ppp/peers/" + peer)) {
        const auto options = peer_options(files_, peer);
        problem = options.unreadable;
        return connect_number(files_, options.connect, &problem);
    }
    if (entry_name.starts_with(kWvdialPrefix))
        return wvdial_entry_number(files_, kWvdialConfig, entry_name.substr(kWvdialPrefix.size()),
                                   &problem);
    return std::nullopt;
}

}  // namespace movira::dialup
