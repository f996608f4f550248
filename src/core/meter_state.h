#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/read_rules.h"

namespace movira::core {

using HourTable = std::array<float, 24>;  // index = hour 0..23

// The one record of the meter that every part of the program reads and writes.
struct MeterState {
    float sum_connection = 0;  // never stored
    float sum_today = 0;       // belongs to saved_day.saved_month.saved_year
    float sum_month = 0;       // belongs to saved_month.saved_year
    std::int16_t saved_day = 0;    // 0 when none is stored
    std::int16_t saved_month = 0;  // 0 when none is stored
    std::int16_t saved_year = 0;   // 0 when the file predates the year key
    std::string app_dir;           // no trailing separator
    bool was_offline = false;
    float localphone_tariff = 0;
    float percent = 0;
    HourTable tariffs_work{};
    HourTable tariffs_holiday{};
    HourTable rates_work{};
    HourTable rates_holiday{};
    std::vector<std::string> phones;          // digit texts; "" matches nothing
    std::vector<storage::DayMonth> holidays;  // {0, 0} matches nothing
};

}  // namespace movira::core
