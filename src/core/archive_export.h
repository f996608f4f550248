#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/archive_days.h"

namespace movira::core {

// The days as CSV: the header "date,amount", then one line per day, the ISO date and the
// amount in rubles and kopecks with "." whatever the locale.
std::string archive_csv(const std::vector<ArchiveDay>& days);

struct ArchiveExport {
    bool written = false;
    int days = 0;     // lines written below the header
    int skipped = 0;  // keys of archive.ini that name no real date
};

// The whole archive, or one year of it, written to `path` by one atomic replacement; nothing
// is written when archive.ini exists but cannot be read.
ArchiveExport export_archive(const MeterFiles& files, const std::string& path,
                             std::optional<std::chrono::year> only_year);

}  // namespace movira::core
