#include "core/call_log.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>

#include "core/iso_time.h"
#include "core/meter_files.h"
#include "platform/exact_number.h"
#include "platform/text_chars.h"
#include "platform/warn.h"
#include "storage/atomic_file.h"
#include "storage/csv_field.h"
#include "storage/ini_text.h"
#include "storage/number_text.h"
#include "storage/read_rules.h"

namespace movira::core {

namespace {

std::string log_path(const MeterFiles& files) {
    return files.folder + "/" + std::string(calls_file);
}

std::uintmax_t log_size(const MeterFiles& files) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(log_path(files), error);
    return error ? 0 : size;
}

// A control character would break the stored record or the line; the INI reader drops
// blanks around a value and cuts it, so the name is kept as it will read back.
std::string storable(std::string_view text) {
    const std::string clean = platform::controls_blanked(text);
    return std::string(storage::cut_to_value_length(platform::trimmed(clean)));
}

std::optional<int> count_of(std::string_view text) {
    const std::optional<int> count = platform::exact_number<int>(text);
    if (!count || *count < 0) return std::nullopt;
    return count;
}

// A KiB count: empty for a call whose traffic was not counted.
std::optional<std::uint64_t> kib_of(std::string_view text) {
    if (text.empty()) return 0;
    return platform::exact_number<std::uint64_t>(text);
}

std::optional<CallRecord> parse_call(std::span<const std::string> fields) {
    if (fields.size() != 6 && fields.size() != 7 && fields.size() != 9) return std::nullopt;
    const auto start = parse_iso_date_time(fields[0]);
    const auto end = parse_iso_date_time(fields[1]);
    const auto minutes = count_of(fields[4]);
    if (!start || !end || !minutes) return std::nullopt;
    // A six-column line was charged by the minute; an edited count past an int stays the most.
    constexpr int most = std::numeric_limits<int>::max();
    const auto seconds = fields.size() >= 7
                             ? count_of(fields[6])
                             : std::optional(*minutes <= most / 60 ? *minutes * 60 : most);
    const auto in_kib = fields.size() == 9 ? kib_of(fields[7]) : std::optional<std::uint64_t>(0);
    const auto out_kib = fields.size() == 9 ? kib_of(fields[8]) : std::optional<std::uint64_t>(0);
    if (!seconds || !in_kib || !out_kib) return std::nullopt;
    return CallRecord{*start,
                      *end,
                      std::string(storage::csv_text_value(fields[2])),
                      std::string(storage::csv_text_value(fields[3])),
                      *minutes,
                      storage::read_amount(fields[5]),
                      *seconds,
                      *in_kib,
                      *out_kib};
}

// How many columns the log's lines carry: a missing or empty log gets the header of nine;
// one that opens with the header of seven keeps seven, any other line six.
int log_columns(const MeterFiles& files) {
    std::ifstream log(log_path(files), std::ios::binary);
    char head[calls_header.size()];
    log.read(head, sizeof head);
    const std::string_view read(head, static_cast<std::size_t>(log.gcount()));
    if (read.empty() || read == calls_header) return 9;
    return read.starts_with(seven_column_header) ? 7 : 6;
}

// Whether a whole line appended to the log since the call began opens with the call's start:
// its own, put there by a program that died before it could clear the call. Only lines of
// this program's calls can have been added since, those that waited for the log among them.
bool logged_since_begun(const MeterFiles& files, const OpenCall& call) {
    const std::uintmax_t size = log_size(files);
    if (size <= call.log_size) return false;
    constexpr std::uintmax_t limit = 1 << 16;
    const std::uintmax_t appended = size - call.log_size;
    const std::string tail =
        storage::file_tail(log_path(files), static_cast<std::size_t>(std::min(appended, limit)));
    std::string_view lines = tail;
    // A line cut by the limit is no line of the call's, nor is a torn last one.
    if (appended > limit) lines.remove_prefix(std::min(lines.find('\n'), lines.size()));
    const std::string mark = iso_date_time(call.start) + ',';
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        if (end == std::string_view::npos) break;
        if (lines.substr(at, end - at).starts_with(mark)) return true;
        at = end + 1;
    }
    return false;
}

// The waiting calls' lines, in the order the calls ended, in one append: one flush however
// many waited. False when the log refused them, which leaves them all waiting, errno saying why.
bool append_unlogged_calls(MeterState& state) {
    std::string lines;
    const int columns = log_columns(state.files);
    for (const EndedCall& ended : state.unlogged_calls) {
        if (!logged_since_begun(state.files, ended.call))
            lines += call_line(ended.call, ended.end, columns);
    }
    if (!lines.empty() && !storage::append_lines(log_path(state.files), calls_header, lines))
        return false;
    state.unlogged_calls.clear();
    return true;
}

void say_waiting(const MeterState& state, int error) {
    const OpenCall& last = state.unlogged_calls.back().call;
    platform::warn("the call begun " + iso_date_time(last.start) + " waits for its line in " +
                       log_path(state.files) + " (" + std::to_string(state.unlogged_calls.size()) +
                       " waiting, tried again every second)",
                   error);
}

}  // namespace

void open_call(OpenCall& call, const MeterFiles& files, std::string_view link,
               std::string_view number) {
    call = {};
    call.link = storable(link);
    call.number = storable(number);
    call.log_size = log_size(files);
}

void count_call_step(OpenCall& call, const platform::LocalTime& now, int seconds) {
    if (call.minutes == 0) call.start = now;
    call.last = now;
    call.seconds += seconds;
    call.minutes = (call.seconds + 59) / 60;
}

std::string call_line(const OpenCall& call, const platform::LocalTime& end, int columns) {
    std::string line = iso_date_time(call.start) + ',' + iso_date_time(end) + ',' +
                       storage::csv_text_field(call.link) + ',' +
                       storage::csv_text_field(call.number) + ',' + std::to_string(call.minutes) +
                       ',' + storage::kopecks_text(call.amount);
    if (columns >= 7) line += ',' + std::to_string(call.seconds);
    if (columns == 9) {
        line += ',';
        if (call.traffic_counted) line += std::to_string(started_kib(call.in_bytes));
        line += ',';
        if (call.traffic_counted) line += std::to_string(started_kib(call.out_bytes));
    }
    return line + '\n';
}

bool log_call(const MeterFiles& files, const OpenCall& call, const platform::LocalTime& end) {
    if (logged_since_begun(files, call)) return true;
    return storage::append_lines(log_path(files), calls_header,
                                 call_line(call, end, log_columns(files)));
}

void close_call(MeterState& state, const platform::LocalTime& end) {
    if (state.call.minutes == 0) return;
    // Kept apart from the call under way: a new call must not take its record before its
    // line is in.
    state.unlogged_calls.push_back({state.call, end});
    state.unlogged_listed = true;
    state.call = {};
    if (!append_unlogged_calls(state)) say_waiting(state, errno);
    save_counters(state);
}

void close_left_call(MeterState& state) {
    if (state.call.minutes > 0) {
        const platform::LocalTime last = state.call.last;
        close_call(state, last);
        return;
    }
    if (state.unlogged_calls.empty()) return;
    if (append_unlogged_calls(state)) save_counters(state);
    else say_waiting(state, errno);
}

void retry_unlogged_calls(MeterState& state) {
    if (append_unlogged_calls(state)) save_counters(state);
}

CallLogReader::CallLogReader(const MeterFiles& files, std::uint64_t from, std::uint64_t to)
    : records_(log_path(files), from, to) {}

bool CallLogReader::next(CallRecord& call) {
    while (records_.next()) {
        if (auto parsed = parse_call(records_.fields())) {
            call = *std::move(parsed);
            return true;
        }
        records_.pass_over();
    }
    return false;
}

std::vector<CallRecord> read_calls(const MeterFiles& files) {
    std::vector<CallRecord> calls;
    CallLogReader log(files);
    for (CallRecord call; log.next(call);) calls.push_back(call);
    return calls;
}

}  // namespace movira::core
