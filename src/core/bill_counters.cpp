#include "core/bill_counters.h"

#include "core/iso_time.h"
#include "storage/number_text.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

namespace movira::core {

namespace {

constexpr char limit_section[] = "limit";
constexpr char call_section[] = "call";
constexpr char unlogged_section[] = "unlogged_calls";

std::string unlogged_call_section(std::size_t k) { return "unlogged_call_" + std::to_string(k); }

OpenCall load_call(const storage::ProfileReader& config, std::string_view section) {
    const auto read = [&](std::string_view key) { return config.read(section, key, ""); };
    OpenCall call;
    const auto start = parse_iso_date_time(read("start"));
    const auto last = parse_iso_date_time(read("last"));
    call.minutes = storage::read_count(read("minutes"));
    // A record without its two moments cannot be logged: it is no open call.
    if (!start || !last || call.minutes == 0) return {};
    // A record without the seconds, or with seconds that are not its minutes, was charged by
    // the minute.
    const double seconds = storage::parse_leading_number(read("seconds"));
    const bool seconds_fit = seconds > 60.0 * (call.minutes - 1) && seconds <= 60.0 * call.minutes;
    call.seconds = seconds_fit ? static_cast<int>(seconds) : 60 * call.minutes;
    call.start = *start;
    call.last = *last;
    call.link = read("link");
    call.number = read("number");
    call.amount = storage::read_amount(read("amount"));
    const double log_size = storage::parse_leading_number(read("log_size"));
    call.log_size = log_size > 0 && log_size < 1e15 ? static_cast<std::uintmax_t>(log_size) : 0;
    return call;
}

// Entries past the count "i" stay in the file, unread, as in the lists of tariffs.ini.
void load_unlogged_calls(MeterState& state, const storage::ProfileReader& config) {
    const std::string count = config.read(unlogged_section, "i", "");
    state.unlogged_listed = !count.empty();
    state.unlogged_calls.clear();
    const int listed = storage::read_count(count);
    for (int k = 1; k <= listed; ++k) {
        const std::string section = unlogged_call_section(static_cast<std::size_t>(k));
        const OpenCall call = load_call(config, section);
        const auto end = parse_iso_date_time(config.read(section, "end", ""));
        if (call.minutes > 0 && end) state.unlogged_calls.push_back({call, *end});
    }
}

void add_call_keys(std::vector<StoredKey>& keys, const std::string& section, const OpenCall& call,
                   char decimal_separator) {
    const bool open = call.minutes > 0;
    keys.push_back({section, "start", open ? iso_date_time(call.start) : ""});
    keys.push_back({section, "last", open ? iso_date_time(call.last) : ""});
    keys.push_back({section, "link", open ? call.link : ""});
    keys.push_back({section, "number", open ? call.number : ""});
    keys.push_back({section, "minutes", std::to_string(call.minutes)});
    keys.push_back({section, "seconds", std::to_string(call.seconds)});
    keys.push_back({section, "log_size", std::to_string(open ? call.log_size : 0)});
    keys.push_back(
        {section, "amount", storage::single_to_text(open ? call.amount : 0, decimal_separator)});
}

}  // namespace

void load_bill_counters(MeterState& state, const storage::ProfileReader& config) {
    const auto read = [&](std::string_view key) { return config.read(limit_section, key, ""); };
    state.warned_period = read("period");
    const int warned = storage::read_date_part(read("warned"));
    state.warned_percent = warned == 80 || warned == 100 ? warned : 0;
    state.call = load_call(config, call_section);
    load_unlogged_calls(state, config);
}

std::vector<StoredKey> bill_counter_keys(const MeterState& state) {
    const char decimal_separator = state.files.decimal_separator;
    std::vector<StoredKey> keys = {
        {limit_section, "period", state.warned_period},
        {limit_section, "warned", std::to_string(state.warned_percent)},
    };
    add_call_keys(keys, call_section, state.call, decimal_separator);
    // A file that never had a call waiting gets no list.
    if (!state.unlogged_listed && state.unlogged_calls.empty()) return keys;
    keys.push_back({unlogged_section, "i", std::to_string(state.unlogged_calls.size())});
    for (std::size_t k = 1; k <= state.unlogged_calls.size(); ++k) {
        const EndedCall& ended = state.unlogged_calls[k - 1];
        const std::string section = unlogged_call_section(k);
        add_call_keys(keys, section, ended.call, decimal_separator);
        keys.push_back({section, "end", iso_date_time(ended.end)});
    }
    return keys;
}

}  // namespace movira::core
