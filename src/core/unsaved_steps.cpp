#include "core/unsaved_steps.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/iso_time.h"
#include "core/meter_files.h"
#include "platform/civil_date.h"
#include "platform/exact_number.h"
#include "platform/regular_file.h"

namespace movira::core {

namespace {

constexpr std::string_view record_mark = "movira-steps-1";

std::string record_path(const MeterState& state) {
    return state.files.folder + "/" + std::string(unsaved_steps_file);
}

// FNV-1a: a torn or half-old record fails it.
std::uint32_t checksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The shortest text that reads back as the same single, whatever the locale.
std::string exact_text(float value) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

struct StepsRecord {
    std::string call_start;
    int saved_seconds = 0;
    int day = 0, month = 0, year = 0;
    platform::LocalTime last;
    int seconds = 0;
    float call_amount = 0;
    float today = 0;
    float month_sum = 0;
    float archived = 0;
};

std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        words.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return words;
}

template <typename Number>
bool read_number(std::string_view text, Number& value) {
    const std::optional<Number> read = platform::exact_number<Number>(text);
    if (read) value = *read;
    return read.has_value();
}

std::optional<StepsRecord> parse_record(std::string_view bytes) {
    const std::string_view line = bytes.substr(0, bytes.find('\n'));
    const std::size_t last_blank = line.rfind(' ');
    if (last_blank == std::string_view::npos) return std::nullopt;
    std::uint32_t check = 0;
    const std::string_view check_text = line.substr(last_blank + 1);
    const auto read =
        std::from_chars(check_text.data(), check_text.data() + check_text.size(), check, 16);
    if (read.ec != std::errc() || check != checksum(line.substr(0, last_blank)))
        return std::nullopt;
    const std::vector<std::string_view> words = words_of(line.substr(0, last_blank));
    if (words.size() != 12 || words[0] != record_mark) return std::nullopt;
    StepsRecord record;
    record.call_start = std::string(words[1]);
    const auto last = parse_iso_date_time(words[6]);
    if (!last || !read_number(words[2], record.saved_seconds) ||
        !read_number(words[3], record.day) || !read_number(words[4], record.month) ||
        !read_number(words[5], record.year) || !read_number(words[7], record.seconds) ||
        !read_number(words[8], record.call_amount) || !read_number(words[9], record.today) ||
        !read_number(words[10], record.month_sum) || !read_number(words[11], record.archived))
        return std::nullopt;
    record.last = *last;
    return record;
}

// The record describes steps charged after the files' last save, and only that save's: the
// same call, at the seconds the files give it. Its date may be later (a midnight since), never
// earlier.
bool follows_on(const MeterState& state, const StepsRecord& record) {
    const Counters& counters = state.counters;
    const auto date = [](int year, int month, int day) { return (year * 100 + month) * 100 + day; };
    return state.call.minutes > 0 && iso_date_time(state.call.start) == record.call_start &&
           state.call.seconds == record.saved_seconds && record.seconds > record.saved_seconds &&
           record.year >= 1000 && record.year <= 9999 && record.day >= 1 &&
           record.day <= platform::days_in_month(record.year, record.month) &&
           date(record.year, record.month, record.day) >=
               date(counters.saved_year, counters.saved_month, counters.saved_day);
}

void take_record(MeterState& state, const StepsRecord& record) {
    state.call.last = record.last;
    state.call.seconds = record.seconds;
    state.call.minutes = (record.seconds + 59) / 60;
    state.call.amount = record.call_amount;
    state.counters.sum_today = record.today;
    state.counters.sum_month = record.month_sum;
    state.counters.archived_today = record.archived;
    state.counters.saved_day = static_cast<std::int16_t>(record.day);
    state.counters.saved_month = static_cast<std::int16_t>(record.month);
    state.counters.saved_year = static_cast<std::int16_t>(record.year);
}

}  // namespace

bool UnsavedSteps::record(const MeterState& state, int saved_seconds) {
    if (!file_) file_.emplace(record_path(state));
    const Counters& counters = state.counters;
    std::string line(record_mark);
    for (const std::string& word :
         {iso_date_time(state.call.start), std::to_string(saved_seconds),
          std::to_string(counters.saved_day), std::to_string(counters.saved_month),
          std::to_string(counters.saved_year), iso_date_time(state.call.last),
          std::to_string(state.call.seconds), exact_text(state.call.amount),
          exact_text(counters.sum_today), exact_text(counters.sum_month),
          exact_text(counters.archived_today.value_or(counters.sum_today))}) {
        line += ' ';
        line += word;
    }
    char check[16];
    std::snprintf(check, sizeof check, " %08x\n", checksum(line));
    holds_ = file_->put(line + check);
    return holds_;
}

void UnsavedSteps::clear() {
    if (!holds_) return;
    holds_ = false;
    file_->put({});
}

void take_unsaved_steps(MeterState& state) {
    const std::string path = record_path(state);
    const platform::FileBytes file =
        platform::read_regular_file(path, storage::RecordFile::record_size);
    if (file.error != 0 || file.bytes.find_first_not_of('\n') == std::string::npos) return;
    const std::optional<StepsRecord> record = parse_record(file.bytes);
    if (record && follows_on(state, *record)) {
        take_record(state, *record);
        const platform::LocalTime date{record->year, record->month, record->day};
        write_archive_entry(state, date, *state.counters.archived_today);
        save_counters(state);
    }
    storage::RecordFile(path).put({});
}

}  // namespace movira::core
