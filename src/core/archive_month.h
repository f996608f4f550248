#pragma once

#include <string>
#include <vector>

#include "core/archive_days.h"
#include "core/meter_folder.h"

namespace movira::core {

// One month of archive.ini, read once: the amount of each of its days (index day - 1; 0 for
// a day without a key) and their total, summed as the archive window shows it.
struct ArchiveMonth {
    std::vector<float> days;
    float total = 0;
};
ArchiveMonth archive_amounts(const ArchiveDays& archive, int year, int month);
ArchiveMonth archive_amounts(const MeterFiles& files, int year, int month);

// The amount archive.ini holds for one day; 0 when it holds none.
float archive_amount(const MeterFiles& files, int day, int month, int year);

}  // namespace movira::core
