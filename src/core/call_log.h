#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/meter_folder.h"
#include "core/meter_state.h"
#include "platform/local_clock.h"
#include "storage/csv_reader.h"

namespace movira::core {

// calls.csv beside the INI files: one line per charged connection, to hold against the
// phone bill. Lines are only ever appended.
inline constexpr std::string_view calls_file = "calls.csv";
// A log begun now has the charged seconds as a seventh column and the KiB received and sent
// as the last two (empty for a call not billed by volume); one begun with six or seven
// columns goes on with them, so that its readers keep reading it.
inline constexpr std::string_view calls_header =
    "start,end,link,number,minutes,amount,seconds,in_kib,out_kib\n";
inline constexpr std::string_view seven_column_header =
    "start,end,link,number,minutes,amount,seconds\n";
inline constexpr std::string_view six_column_header = "start,end,link,number,minutes,amount\n";

// A new billed connection: its link and number, as a stored value can hold them.
void open_call(OpenCall& call, const MeterFiles& files, std::string_view link,
               std::string_view number);
// A charged step of it, `seconds` long; the caller keeps its amount.
void count_call_step(OpenCall& call, const platform::LocalTime& now, int seconds);

// The call's line: start and end in local ISO time, link and number as spreadsheet-safe text
// fields, minutes, the amount in rubles and kopecks, then, of `columns` 7 or 9, the charged
// seconds and of 9 the KiB received and sent.
std::string call_line(const OpenCall& call, const platform::LocalTime& end, int columns = 9);

// Appends the call's line, unless a line appended since the call began already opens with
// its start: a program that died between logging a call and clearing it logs it once. False
// when the write failed.
bool log_call(const MeterFiles& files, const OpenCall& call, const platform::LocalTime& end);

// Ends the state's open call, if any, at `end`: it joins the ended calls waiting for the log,
// whose lines then go in, in the order the calls ended, when the log takes them; the counters
// are saved. A call whose line is left waiting is said once on stderr, kept in config.ini and
// tried again at every tick and at the next start.
void close_call(MeterState& state, const platform::LocalTime& end);
// At the start: a call that a dead program left open ends at its last charged minute, and
// the calls it left waiting get their lines.
void close_left_call(MeterState& state);
// The waiting calls' lines, appended when the log takes them, and the counters saved then.
// Says nothing: the wait was said when it began.
void retry_unlogged_calls(MeterState& state);

// One line of the log, read back.
struct CallRecord {
    platform::LocalTime start;
    platform::LocalTime end;
    std::string link;
    std::string number;
    int minutes = 0;
    float amount = 0;
    int seconds = 0;  // 60 × minutes in a line of six columns
    // The KiB received and sent; 0 in a line without them or with them empty.
    std::uint64_t in_kib = 0;
    std::uint64_t out_kib = 0;
};
// The lines that parse, in file order; a torn or edited line is passed over.
std::vector<CallRecord> read_calls(const MeterFiles& files);

// The same one by one, as the log is read 64 KiB at a time: a log of any length costs the
// same memory. Only the calls whose lines begin at byte `from` or after, up to byte `to`.
class CallLogReader final {
public:
    explicit CallLogReader(const MeterFiles& files, std::uint64_t from = 0,
                           std::uint64_t to = storage::CsvReader::file_end);

    // The next call; false at the end or when a read failed.
    bool next(CallRecord& call);
    // Missing, present, or unreadable (also midway), and the errno value that tells why.
    storage::FileState state() const { return records_.state(); }
    int error() const { return records_.error(); }
    // Where the last call's line lies in the log: its first byte and the byte after it.
    std::uint64_t begin() const { return records_.begin(); }
    std::uint64_t end() const { return records_.end(); }

private:
    storage::CsvReader records_;
};

}  // namespace movira::core
