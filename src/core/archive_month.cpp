#include "core/archive_month.h"

#include "core/meter_files.h"
#include "core/single_sum.h"
#include "platform/civil_date.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

namespace movira::core {

ArchiveMonth archive_amounts(const MeterFiles& files, int year, int month) {
    const storage::ProfileKeys archive(files.folder, archive_file);
    ArchiveMonth shown;
    const int length = platform::days_in_month(year, month);
    shown.days.reserve(static_cast<std::size_t>(length));
    for (int day = 1; day <= length; ++day) {
        const float amount =
            storage::read_amount(archive.read(archive_section, archive_key(day, month, year), ""));
        shown.days.push_back(amount);
        shown.total = add_single(shown.total, amount);
    }
    return shown;
}

float archive_amount(const MeterFiles& files, int day, int month, int year) {
    return storage::read_amount(storage::read_profile_string(
        files.folder, archive_file, archive_section, archive_key(day, month, year), ""));
}

}  // namespace movira::core
