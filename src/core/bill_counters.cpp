#include "core/bill_counters.h"

#include <algorithm>

#include "core/iso_time.h"
#include "platform/exact_number.h"
#include "platform/text_chars.h"
#include "storage/number_text.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

namespace movira::core {

namespace {

constexpr char limit_section[] = "limit";
constexpr char call_section[] = "call";
constexpr char unlogged_section[] = "unlogged_calls";
constexpr char traffic_section[] = "traffic";

// A count of bytes as stored: plain decimal; anything else is 0.
std::uint64_t read_bytes(std::string_view text) {
    return platform::exact_number<std::uint64_t>(platform::trimmed(text)).value_or(0);
}

// "main:1024 5551234:300": the KiB charged in the period by tariff, the main one and each
// number's own by its digits.
constexpr std::string_view main_tariff_name = "main";

std::vector<std::pair<std::string, std::uint64_t>> read_charged_kib(std::string_view text) {
    std::vector<std::pair<std::string, std::uint64_t>> charged;
    while (!text.empty()) {
        const std::size_t space = std::min(text.find(' '), text.size());
        const std::string_view pair = text.substr(0, space);
        text.remove_prefix(std::min(space + 1, text.size()));
        const std::size_t colon = pair.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = pair.substr(0, colon);
        charged.emplace_back(name == main_tariff_name ? std::string() : std::string(name),
                             read_bytes(pair.substr(colon + 1)));
    }
    return charged;
}

std::string charged_kib_text(const std::vector<std::pair<std::string, std::uint64_t>>& charged) {
    std::string text;
    for (const auto& [name, kib] : charged) {
        if (!text.empty()) text += ' ';
        text += (name.empty() ? std::string(main_tariff_name) : name) + ':' + std::to_string(kib);
    }
    return text;
}

void load_traffic(MeterState& state, const storage::ProfileReader& config) {
    const auto read = [&](std::string_view key) { return config.read(traffic_section, key, ""); };
    Traffic& traffic = state.traffic;
    traffic = {};
    const std::string day_in = read("day_in");
    const std::string archived = read("archived");
    traffic.stored = !day_in.empty() || !archived.empty() || !read("period").empty();
    traffic.day_in = read_bytes(day_in);
    traffic.day_out = read_bytes(read("day_out"));
    traffic.month_in = read_bytes(read("month_in"));
    traffic.month_out = read_bytes(read("month_out"));
    if (!archived.empty()) traffic.archived_today = read_bytes(archived);
    traffic.period = read("period");
    traffic.charged_kib = read_charged_kib(read("charged_kib"));
    const int warned = storage::read_date_part(read("warned"));
    state.traffic_warned_percent = warned == 80 || warned == 100 ? warned : 0;
}

void add_traffic_keys(std::vector<StoredKey>& keys, const MeterState& state) {
    const Traffic& traffic = state.traffic;
    if (!traffic.stored) return;
    keys.push_back({traffic_section, "day_in", std::to_string(traffic.day_in)});
    keys.push_back({traffic_section, "day_out", std::to_string(traffic.day_out)});
    keys.push_back({traffic_section, "month_in", std::to_string(traffic.month_in)});
    keys.push_back({traffic_section, "month_out", std::to_string(traffic.month_out)});
    if (traffic.archived_today)
        keys.push_back({traffic_section, "archived", std::to_string(*traffic.archived_today)});
    keys.push_back({traffic_section, "period", traffic.period});
    keys.push_back({traffic_section, "charged_kib", charged_kib_text(traffic.charged_kib)});
    keys.push_back({traffic_section, "warned", std::to_string(state.traffic_warned_percent)});
}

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
    const std::string in_bytes = read("in_bytes");
    call.traffic_counted = !in_bytes.empty();
    call.in_bytes = read_bytes(in_bytes);
    call.out_bytes = read_bytes(read("out_bytes"));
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
    // Only a call billed by volume has them, so a file of calls by time gets none.
    if (!call.traffic_counted) return;
    keys.push_back({section, "in_bytes", std::to_string(call.in_bytes)});
    keys.push_back({section, "out_bytes", std::to_string(call.out_bytes)});
}

}  // namespace

void load_bill_counters(MeterState& state, const storage::ProfileReader& config) {
    const auto read = [&](std::string_view key) { return config.read(limit_section, key, ""); };
    state.warned_period = read("period");
    const int warned = storage::read_date_part(read("warned"));
    state.warned_percent = warned == 80 || warned == 100 ? warned : 0;
    state.call = load_call(config, call_section);
    load_unlogged_calls(state, config);
    load_traffic(state, config);
}

std::vector<StoredKey> bill_counter_keys(const MeterState& state) {
    const char decimal_separator = state.files.decimal_separator;
    std::vector<StoredKey> keys = {
        {limit_section, "period", state.warned_period},
        {limit_section, "warned", std::to_string(state.warned_percent)},
    };
    add_call_keys(keys, call_section, state.call, decimal_separator);
    add_traffic_keys(keys, state);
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
