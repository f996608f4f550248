#pragma once

#include <string>

namespace movira::bench {

// The text of an archive.ini with a key for every day from 1 January of first_year to
// 31 December of last_year, oldest first, as the meter appends them.
std::string daily_archive(int first_year, int last_year);
// The same days' traffic, a "volume" section of KiB, to follow the archive's section.
std::string daily_volume(int first_year, int last_year);

}  // namespace movira::bench
