#include "core/archive_export.h"

#include <algorithm>
#include <iterator>

#include "core/iso_time.h"
#include "platform/warn.h"
#include "storage/atomic_file.h"
#include "storage/number_text.h"

namespace movira::core {

using namespace std::chrono;

std::string archive_csv(const std::vector<ArchiveDay>& days) {
    std::string text = "date,amount\n";
    for (const ArchiveDay& day : days)
        text += iso_date(day.date) + ',' + storage::kopecks_text(day.amount) + '\n';
    return text;
}

ArchiveExport export_archive(const MeterFiles& files, const std::string& path,
                             std::optional<year> only_year) {
    const ArchiveDays archive = read_archive(files);
    std::vector<ArchiveDay> days;
    std::copy_if(archive.days.begin(), archive.days.end(), std::back_inserter(days),
                 [&](const ArchiveDay& day) {
                     return !only_year || year_month_day(day.date).year() == *only_year;
                 });
    ArchiveExport result{false, static_cast<int>(days.size()), archive.skipped};
    // An archive that was not read is not an empty one: a file of its header alone would
    // pass for one.
    if (archive.state == storage::FileState::unreadable) {
        platform::warn(archive_unread_text(files) + "; nothing exported");
        return result;
    }
    // A link is written where it leads, as the INI files are.
    const storage::WriteTarget target = storage::write_target(path);
    result.written =
        target.refused.empty() && storage::replace_file(target.path, archive_csv(days));
    return result;
}

}  // namespace movira::core
