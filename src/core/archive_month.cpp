#include "core/archive_month.h"

#include <algorithm>

#include "core/meter_files.h"
#include "core/single_sum.h"
#include "platform/civil_date.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

namespace movira::core {

using namespace std::chrono;

ArchiveMonth archive_amounts(const ArchiveDays& archive, int year, int month) {
    ArchiveMonth shown;
    const int length = platform::days_in_month(year, month);
    if (length == 0) return shown;
    shown.days.assign(static_cast<std::size_t>(length), 0.0f);
    const sys_days first = sys_days(std::chrono::year(year) / month / 1);
    const auto before = [](const ArchiveDay& d, sys_days date) { return d.date < date; };
    auto at = std::lower_bound(archive.days.begin(), archive.days.end(), first, before);
    for (; at != archive.days.end() && at->date < first + days(length); ++at)
        shown.days[static_cast<std::size_t>((at->date - first).count())] = at->amount;
    // Summed day by day in single precision, as the month amount is.
    for (const float amount : shown.days) shown.total = add_single(shown.total, amount);
    return shown;
}

ArchiveMonth archive_amounts(const MeterFiles& files, int year, int month) {
    return archive_amounts(read_archive(files), year, month);
}

float archive_amount(const MeterFiles& files, int day, int month, int year) {
    return storage::read_amount(storage::read_profile_string(
        files.folder, archive_file, archive_section, archive_key(day, month, year), ""));
}

}  // namespace movira::core
