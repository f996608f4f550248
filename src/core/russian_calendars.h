#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movira::core {

// Russia's production calendar of the year as the program carries it, in the format a
// calendar file has; nullopt for a year whose calendar it does not carry (not yet decreed
// when the program was built, or long past).
std::optional<std::string_view> russian_calendar_text(int year);

// The days off of Russia that fall on the same date every year, as "d.m".
std::vector<std::string> russian_public_holidays();

}  // namespace movira::core
