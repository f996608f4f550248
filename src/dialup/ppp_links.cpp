#include "ppp_links.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <span>

#include "dialup/connect_number.h"
#include "dialup/text_parts.h"
#include "dialup/wvdial_config.h"
#include "platform/text_chars.h"

namespace movira::dialup {

namespace {

using platform::is_white_space;
using platform::trimmed;

constexpr std::uint32_t kArphrdPpp = 512;
constexpr std::uint32_t kIffUp = 0x1;

std::optional<std::uint32_t> number_of(std::string_view text, int base = 10) {
    text = trimmed(text, is_white_space);
    if (base == 16 && (text.starts_with("0x") || text.starts_with("0X"))) text.remove_prefix(2);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool is_unit_name(std::string_view stem) {
    return stem.size() > 3 && stem.starts_with("ppp") &&
           std::all_of(stem.begin() + 3, stem.end(), platform::is_digit);
}

// pppN.pid holds the pid; ppp-LINKNAME.pid the pid and, once it exists, the interface.
void take_pid_file(const RootFiles& files, const std::string& folder, std::string_view name,
                   std::map<std::uint32_t, PidFile>& found) {
    if (!name.ends_with(".pid")) return;
    const auto stem = name.substr(0, name.size() - 4);
    PidFile file;
    if (stem.starts_with("ppp-")) {
        // A name with ".." is refused, as every name taken from a file is; the link is still
        // seen, under the name its options or its interface give.
        if (is_plain_name(stem.substr(4))) file.linkname = stem.substr(4);
    } else if (is_unit_name(stem)) {
        file.interface = stem;
    } else {
        return;
    }
    const auto text = files.read(folder + "/" + std::string(name));
    if (!text) return;
    const auto lines = split(*text, '\n');
    const auto pid = lines.empty() ? std::nullopt : number_of(lines[0]);
    if (!pid || *pid == 0) return;
    const auto second_line = lines.size() > 1 ? trimmed(lines[1], is_white_space) : "";
    if (file.interface.empty() && is_plain_name(second_line)) file.interface = second_line;
    // Both files of one pppd name the same link.
    auto& known = found[*pid];
    if (known.interface.empty()) known.interface = file.interface;
    if (known.linkname.empty()) known.linkname = file.linkname;
}

std::vector<std::string> command_line_of(const RootFiles& files, std::uint32_t pid) {
    const auto text = files.read("proc/" + std::to_string(pid) + "/cmdline");
    if (!text) return {};
    const auto pieces = split(*text, '\0');
    return {pieces.begin(), pieces.end()};
}

std::optional<std::uint32_t> parent_of(const RootFiles& files, std::uint32_t pid) {
    const auto stat = files.read("proc/" + std::to_string(pid) + "/stat");
    if (!stat) return std::nullopt;
    // "PID (COMM) STATE PPID ...": the command name may itself hold blanks and brackets.
    const auto close = stat->rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(*stat).substr(close + 1);
    rest = trimmed(rest, is_white_space);
    const auto state_end = rest.find(' ');
    if (state_end == std::string_view::npos) return std::nullopt;
    rest = rest.substr(state_end + 1);
    return number_of(rest.substr(0, rest.find(' ')));
}

// A configuration file named on wvdial's command line, as a path below the root. A
// relative one depends on wvdial's working folder, which the watch does not follow.
std::string wvdial_config_path(std::string_view named) {
    if (!named.starts_with("/")) return {};
    return contained_path(named).value_or("");
}

// The wvdial that started this pppd: the first section it names, "Defaults" without one,
// and the file of -C FILE, -CFILE, --config FILE or --config=FILE.
std::optional<WvdialCall> wvdial_of(const RootFiles& files, std::uint32_t pid) {
    const auto parent = parent_of(files, pid);
    if (!parent) return std::nullopt;
    const auto arguments = command_line_of(files, *parent);
    if (arguments.empty() || base_name(arguments[0]) != "wvdial") return std::nullopt;
    WvdialCall call{{}, std::string(kWvdialConfig)};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool config_next = argument == "-C" || argument == "--config";
        if (config_next && i + 1 < arguments.size()) {
            call.config = wvdial_config_path(arguments[++i]);
        } else if (argument.starts_with("--config=")) {
            call.config = wvdial_config_path(argument.substr(9));
        } else if (argument.starts_with("-C") && !config_next) {
            call.config = wvdial_config_path(argument.substr(2));
        } else if (!argument.starts_with("-") && call.dialer.empty()) {
            call.dialer = argument;
        }
    }
    if (call.dialer.empty()) call.dialer = "Defaults";
    return call;
}

std::string entry_name_of(const PppLink& link, const std::string& pid_file_linkname) {
    if (!pid_file_linkname.empty()) return pid_file_linkname;
    if (!link.options.linkname.empty()) return link.options.linkname;
    if (link.wvdial) return "wvdial " + link.wvdial->dialer;
    if (!link.options.call.empty()) return link.options.call;
    return link.interface;
}

}  // namespace

std::optional<PppLink> link_of(const RootFiles& files, std::uint32_t pid, const PidFile& pid_file) {
    const auto arguments = command_line_of(files, pid);
    if (arguments.empty() || base_name(arguments[0]) != "pppd")
        return std::nullopt;  // stale pid file
    PppLink link;
    link.pid = pid;
    link.interface = pid_file.interface;
    link.options = pppd_options(files, std::span(arguments).subspan(1));
    if (link.options.call == "wvdial") link.wvdial = wvdial_of(files, pid);
    link.entry_name = entry_name_of(link, pid_file.linkname);
    return link;
}

bool interface_order(const PppLink& a, const PppLink& b) {
    if (a.interface.size() != b.interface.size()) return a.interface.size() < b.interface.size();
    return a.interface != b.interface ? a.interface < b.interface : a.pid < b.pid;
}

std::map<std::uint32_t, PidFile> pid_files(const RootFiles& files) {
    std::map<std::uint32_t, PidFile> found;
    for (const std::string folder : {"run", "run/pppd"})
        for (const auto& name : files.list(folder, "ppp"))
            take_pid_file(files, folder, name, found);
    return found;
}

bool interface_up(const RootFiles& files, std::string_view interface) {
    if (!is_plain_name(interface)) return false;
    const std::string folder = "sys/class/net/" + std::string(interface) + "/";
    const auto type = files.read(folder + "type");
    const auto flags = files.read(folder + "flags");
    if (!type || !flags) return false;
    const auto type_value = number_of(*type);
    const auto flag_bits = number_of(*flags, 16);
    return type_value == kArphrdPpp && flag_bits && (*flag_bits & kIffUp) != 0;
}

std::string link_number(const RootFiles& files, const PppLink& link,
                        platform::FileProblem& problem) {
    problem = link.options.unreadable;
    if (link.wvdial) {
        if (link.wvdial->config.empty()) return {};
        return wvdial_entry_number(files, link.wvdial->config, link.wvdial->dialer, &problem)
            .value_or("");
    }
    return connect_number(files, link.options.connect, &problem);
}

}  // namespace movira::dialup
