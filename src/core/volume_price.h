#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/tariff.h"
#include "storage/profile_file.h"

namespace movira::core {

// The section of a tariff's price per megabyte: "volume" for the main one (k = 0),
// "tariff_k_volume" for a number's own tariff k.
std::string volume_section(std::size_t k);

// The keys price, step_kb, direction and included_mb of `section`; a section that is not
// there is no price. A negative price or package reads as 0, a step that is no whole number
// of 1 to 1048576 KiB as 1024, a direction other than both, in and out as both: each said
// once a load on stderr.
VolumePrice read_volume_price(const storage::ProfileReader& tariffs, std::string_view section);

// The four keys as read_volume_price reads them back.
std::vector<std::pair<std::string_view, std::string>> volume_price_texts(const VolumePrice& volume,
                                                                         char decimal_separator);

}  // namespace movira::core
