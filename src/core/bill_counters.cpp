#include "core/bill_counters.h"

#include "core/iso_time.h"
#include "storage/number_text.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

namespace movira::core {

namespace {

constexpr std::string_view limit_section = "limit";
constexpr std::string_view call_section = "call";

OpenCall load_call(const storage::ProfileReader& config) {
    const auto read = [&](std::string_view key) { return config.read(call_section, key, ""); };
    OpenCall call;
    const auto start = parse_iso_date_time(read("start"));
    const auto last = parse_iso_date_time(read("last"));
    call.minutes = storage::read_count(read("minutes"));
    // A record without its two moments cannot be logged: it is no open call.
    if (!start || !last || call.minutes == 0) return {};
    call.start = *start;
    call.last = *last;
    call.link = read("link");
    call.number = read("number");
    call.amount = storage::read_amount(read("amount"));
    const double log_size = storage::parse_leading_number(read("log_size"));
    call.log_size = log_size > 0 && log_size < 1e15 ? static_cast<std::uintmax_t>(log_size) : 0;
    return call;
}

}  // namespace

void load_bill_counters(MeterState& state, const storage::ProfileReader& config) {
    const auto read = [&](std::string_view key) { return config.read(limit_section, key, ""); };
    state.warned_period = read("period");
    const int warned = storage::read_date_part(read("warned"));
    state.warned_percent = warned == 80 || warned == 100 ? warned : 0;
    state.call = load_call(config);
}

std::vector<StoredKey> bill_counter_keys(const MeterState& state, char decimal_separator) {
    const OpenCall& call = state.call;
    const bool open = call.minutes > 0;
    return {
        {limit_section, "period", state.warned_period},
        {limit_section, "warned", std::to_string(state.warned_percent)},
        {call_section, "start", open ? iso_date_time(call.start) : ""},
        {call_section, "last", open ? iso_date_time(call.last) : ""},
        {call_section, "link", open ? call.link : ""},
        {call_section, "number", open ? call.number : ""},
        {call_section, "minutes", std::to_string(call.minutes)},
        {call_section, "log_size", std::to_string(open ? call.log_size : 0)},
        {call_section, "amount",
         storage::single_to_text(open ? call.amount : 0, decimal_separator)},
    };
}

}  // namespace movira::core
