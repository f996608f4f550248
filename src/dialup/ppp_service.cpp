#include "ppp_service.h"

#include <algorithm>
#include <span>

#include "dialup/connect_number.h"
#include "dialup/ras_records.h"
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

void PppService::refresh(bool probe) {
    // Calls of one tick come within microseconds of each other, ticks a second apart.
    constexpr auto kSameTick = std::chrono::milliseconds(500);
    const auto now = std::chrono::steady_clock::now();
    if (notices_ != nullptr) {
        const Notice notice = notices_->changed();
        // A file other than a pid file changed: nothing learnt from files is to be trusted.
        if (notice == Notice::files) known_.clear();
        if (notice == Notice::none && links_ && !rescan_) return;
    } else if (links_ && !probe && now - scanned_at_ < kSameTick) {
        return;
    }
    links_ = scan();
    scanned_at_ = now;
}

const std::vector<PppService::LinkState>& PppService::snapshot() {
    if (!links_) refresh(true);
    return *links_;
}

std::uint32_t PppService::RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                              std::uint32_t* connection_count) {
    std::uint32_t size = 0;
    if (const std::uint32_t refused = asked_record_size(buffer, byte_count, connection_count, size))
        return refused;

    // A buffer without room for one record is the probe that starts a tick.
    refresh(*byte_count < size);
    std::vector<ConnectionRecord> links;
    for (const auto& state : snapshot())
        if (state.active)
            links.push_back({state.link.pid, state.link.entry_name, state.link.options.device});
    return write_connection_records(buffer, size, byte_count, connection_count, links);
}

std::uint32_t PppService::RasGetEntryPropertiesA(const char* /*phonebook*/, const char* entry_name,
                                                 std::uint8_t* entry_buffer,
                                                 std::uint32_t* entry_size) {
    if (entry_size == nullptr) return kBufferInvalid;
    std::string number;
    if (entry_name != nullptr && *entry_name != '\0') {  // without a name: the record's size
        FileProblem problem;
        auto found = entry_number(entry_name, problem);
        // A file that stood in the way matters only when no number came through.
        if (found && !platform::digits_only(*found).empty()) problem = {};
        problems_[entry_name] = std::move(problem);
        if (!found) return kEntryNotFound;
        number = std::move(*found);
    }
    return write_entry_record(entry_buffer, entry_size, kEntryRecordSize, number);
}

std::optional<std::string> PppService::entry_number(std::string_view entry_name,
                                                    FileProblem& problem) {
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

FileProblem PppService::number_problem(std::string_view entry_name) const {
    const auto found = problems_.find(entry_name);
    return found == problems_.end() ? FileProblem{} : found->second;
}

}  // namespace movira::dialup
