#include "core/call_log.h"

#include <cerrno>
#include <charconv>
#include <filesystem>

#include "core/iso_time.h"
#include "core/meter_files.h"
#include "platform/text_chars.h"
#include "platform/warn.h"
#include "storage/atomic_file.h"
#include "storage/csv_field.h"
#include "storage/ini_text.h"
#include "storage/number_text.h"
#include "storage/read_rules.h"

namespace movira::core {

namespace {

std::string log_path(const std::string& app_dir) { return app_dir + "/" + std::string(calls_file); }

std::uintmax_t log_size(const std::string& app_dir) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(log_path(app_dir), error);
    return error ? 0 : size;
}

// A control character would break the stored record or the line; the INI reader drops
// blanks around a value and cuts it, so the name is kept as it will read back.
std::string storable(std::string_view text) {
    const std::string clean = platform::controls_blanked(text);
    return std::string(storage::cut_to_value_length(platform::trimmed(clean)));
}

std::optional<int> count_of(std::string_view text) {
    int count = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, count);
    if (parsed.ec != std::errc() || parsed.ptr != end || count < 0) return std::nullopt;
    return count;
}

std::optional<CallRecord> parse_call(std::span<const std::string> fields) {
    if (fields.size() != 6) return std::nullopt;
    const auto start = parse_iso_date_time(fields[0]);
    const auto end = parse_iso_date_time(fields[1]);
    const auto minutes = count_of(fields[4]);
    if (!start || !end || !minutes) return std::nullopt;
    return CallRecord{*start,
                      *end,
                      std::string(storage::csv_text_value(fields[2])),
                      std::string(storage::csv_text_value(fields[3])),
                      *minutes,
                      storage::read_amount(fields[5])};
}

// The log's last whole line, its line break left out.
std::string last_line(const std::string& path) {
    const std::string tail = storage::file_tail(path, 4096);
    if (!tail.ends_with('\n')) return {};
    const std::string_view lines(tail.data(), tail.size() - 1);
    const std::size_t begin = lines.rfind('\n');
    return std::string(begin == std::string_view::npos ? lines : lines.substr(begin + 1));
}

}  // namespace

void open_call(OpenCall& call, const std::string& app_dir, std::string_view link,
               std::string_view number) {
    call = {};
    call.link = storable(link);
    call.number = storable(number);
    call.log_size = log_size(app_dir);
}

void count_call_minute(OpenCall& call, const platform::LocalTime& now) {
    if (call.minutes == 0) call.start = now;
    call.last = now;
    ++call.minutes;
}

std::string call_line(const OpenCall& call, const platform::LocalTime& end) {
    return iso_date_time(call.start) + ',' + iso_date_time(end) + ',' +
           storage::csv_text_field(call.link) + ',' + storage::csv_text_field(call.number) + ',' +
           std::to_string(call.minutes) + ',' + storage::kopecks_text(call.amount) + '\n';
}

bool log_call(const std::string& app_dir, const OpenCall& call, const platform::LocalTime& end) {
    const std::string path = log_path(app_dir);
    // Only this call's own line can have been added since it began: one program, one call.
    const bool grown = log_size(app_dir) > call.log_size;
    if (grown && last_line(path).starts_with(iso_date_time(call.start) + ',')) return true;
    return storage::append_lines(path, calls_header, call_line(call, end));
}

void close_call(MeterState& state, const platform::LocalTime& end, char decimal_separator) {
    if (state.call.minutes == 0) return;
    if (!log_call(state.app_dir, state.call, end)) {
        platform::warn("cannot log the call in " + log_path(state.app_dir), errno);
    }
    state.call = {};
    save_counters(state, decimal_separator);
}

void close_left_call(MeterState& state, char decimal_separator) {
    const platform::LocalTime last = state.call.last;
    close_call(state, last, decimal_separator);
}

CallLogReader::CallLogReader(const std::string& app_dir, std::uint64_t from, std::uint64_t to)
    : records_(log_path(app_dir), from, to) {}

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

std::vector<CallRecord> read_calls(const std::string& app_dir) {
    std::vector<CallRecord> calls;
    CallLogReader log(app_dir);
    for (CallRecord call; log.next(call);) calls.push_back(call);
    return calls;
}

}  // namespace movira::core
