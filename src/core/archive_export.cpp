#include "core/archive_export.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "core/iso_time.h"
#include "storage/atomic_file.h"

namespace movira::core {

using namespace std::chrono;

namespace {

// The shortest text that reads back as the same single, never in exponent form: a
// spreadsheet and a bill both want 12345680, not 1.234568E+07.
std::string plain_amount(float amount) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

}  // namespace

std::string archive_csv(const std::vector<ArchiveDay>& days) {
    std::string text = "date,amount\n";
    for (const ArchiveDay& day : days)
        text += iso_date(day.date) + ',' + plain_amount(day.amount) + '\n';
    return text;
}

ArchiveExport export_archive(const std::string& app_dir, const std::string& path,
                             std::optional<year> only_year) {
    const ArchiveDays archive = read_archive(app_dir);
    std::vector<ArchiveDay> days;
    std::copy_if(archive.days.begin(), archive.days.end(), std::back_inserter(days),
                 [&](const ArchiveDay& day) {
                     return !only_year || year_month_day(day.date).year() == *only_year;
                 });
    ArchiveExport result{false, static_cast<int>(days.size()), archive.skipped};
    // A link is written where it leads, as the INI files are.
    const storage::WriteTarget target = storage::write_target(path);
    result.written =
        target.refused.empty() && storage::replace_file(target.path, archive_csv(days));
    return result;
}

}  // namespace movira::core
