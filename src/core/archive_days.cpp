#include "core/archive_days.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/meter_files.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

namespace movira::core {

using namespace std::chrono;

namespace {

std::optional<int> leading_int(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// "d_m_yyyy" without leading zeros, and a real day of the Gregorian calendar.
std::optional<sys_days> key_date(std::string_view key) {
    std::string_view rest = key;
    const auto d = leading_int(rest);
    if (!d || !rest.starts_with('_')) return std::nullopt;
    rest.remove_prefix(1);
    const auto m = leading_int(rest);
    if (!m || !rest.starts_with('_')) return std::nullopt;
    rest.remove_prefix(1);
    const auto y = leading_int(rest);
    if (!y || !rest.empty() || *d < 1 || *m < 1 || *y < 1) return std::nullopt;
    const year_month_day date{year(*y), month(static_cast<unsigned>(*m)),
                              day(static_cast<unsigned>(*d))};
    if (!date.ok() || archive_key(*d, *m, *y) != key) return std::nullopt;
    return sys_days(date);
}

}  // namespace

std::string archive_key(sys_days date) {
    const year_month_day civil(date);
    return archive_key(static_cast<int>(static_cast<unsigned>(civil.day())),
                       static_cast<int>(static_cast<unsigned>(civil.month())),
                       static_cast<int>(civil.year()));
}

ArchiveDays read_archive(const MeterFiles& files) { return read_archive(files, archive_section); }

ArchiveDays read_archive(const MeterFiles& files, std::string_view name) {
    ArchiveDays archive;
    const storage::ProfileSection section =
        storage::read_profile_section(files.folder, archive_file, name);
    archive.state = section.state;
    for (const storage::ProfileKey& key : section.keys) {
        const auto date = key_date(key.name);
        if (!date) {
            ++archive.skipped;
            continue;
        }
        archive.days.push_back({*date, storage::read_amount(key.value)});
    }
    std::sort(archive.days.begin(), archive.days.end(),
              [](const ArchiveDay& a, const ArchiveDay& b) { return a.date < b.date; });
    return archive;
}

namespace {

ArchiveDays days_of(const storage::ProfileReader& keys, std::string_view section,
                    std::initializer_list<DaySpan> spans) {
    ArchiveDays archive;
    archive.state = keys.file_state();
    for (const DaySpan& span : spans)
        for (sys_days date = span.first; date <= span.last; date += days(1))
            archive.days.push_back(
                {date, storage::read_amount(keys.read(section, archive_key(date), ""))});
    std::sort(archive.days.begin(), archive.days.end(),
              [](const ArchiveDay& a, const ArchiveDay& b) { return a.date < b.date; });
    // Spans that overlap give a day once.
    archive.days.erase(
        std::unique(archive.days.begin(), archive.days.end(),
                    [](const ArchiveDay& a, const ArchiveDay& b) { return a.date == b.date; }),
        archive.days.end());
    return archive;
}

}  // namespace

ArchiveSpans read_archive_spans(const MeterFiles& files, std::initializer_list<DaySpan> spans) {
    const storage::ProfileKeys keys(files.folder, archive_file);
    return {days_of(keys, archive_section, spans), days_of(keys, volume_archive_section, spans)};
}

std::string archive_unread_text(const MeterFiles& files) {
    return "cannot read " + files.folder + "/" + std::string(archive_file) +
           ": not a regular file, not readable or larger than 64 MiB";
}

double archive_sum(const ArchiveDays& archive, sys_days first, sys_days last) {
    const auto before = [](const ArchiveDay& d, sys_days date) { return d.date < date; };
    const auto begin = std::lower_bound(archive.days.begin(), archive.days.end(), first, before);
    double sum = 0;
    for (auto at = begin; at != archive.days.end() && at->date <= last; ++at) sum += at->amount;
    return sum;
}

}  // namespace movira::core
