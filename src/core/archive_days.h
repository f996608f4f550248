#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/meter_folder.h"
#include "storage/atomic_file.h"

namespace movira::core {

// One day of archive.ini: its date and the amount charged on it.
struct ArchiveDay {
    std::chrono::sys_days date;
    float amount = 0;
};

struct ArchiveDays {
    std::vector<ArchiveDay> days;  // sorted by date, one per date
    int skipped = 0;               // keys that name no real date in the key form
    // Unreadable: archive.ini is there but was not read (too large, not a regular file, not
    // readable), so no day is known, which is not a day without charges.
    storage::FileState state = storage::FileState::missing;
};

// The whole archive, as the archive window reads it day by day: a key counts only in the
// form the program writes ("5_3_2004") and only for a real date.
ArchiveDays read_archive(const MeterFiles& files);
// The same of another section under the archive's keys: "volume", the KiB of each day.
ArchiveDays read_archive(const MeterFiles& files, std::string_view section);

// The days of the spans given (first and last day each, both included) of an archive read
// once, amounts and "volume" KiB, as the one-key reader answers each: a year and a bill's
// period of a long archive cost the file's one reading and a lookup a day, not a copy of
// every key.
struct DaySpan {
    std::chrono::sys_days first;
    std::chrono::sys_days last;
};
struct ArchiveSpans {
    ArchiveDays amounts;
    ArchiveDays volume;
};
ArchiveSpans read_archive_spans(const MeterFiles& files, std::initializer_list<DaySpan> spans);

// Why an archive was not read, for a line on stderr: "cannot read FILE: ...".
std::string archive_unread_text(const MeterFiles& files);

// The archive key of a date, "5_3_2004".
std::string archive_key(std::chrono::sys_days date);

// The sum of the days from first to last, both included, in double.
double archive_sum(const ArchiveDays& archive, std::chrono::sys_days first,
                   std::chrono::sys_days last);

}  // namespace movira::core
