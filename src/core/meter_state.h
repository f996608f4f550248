#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/read_rules.h"

namespace movira::core {

using HourTable = std::array<float, 24>;  // index = hour 0..23

// The own tariff of one billed number: the main tariff's fields, for this number alone.
struct NumberTariff {
    std::string number;  // as written in the file
    std::string digits;  // what a dialled number must equal; "" matches nothing
    float localphone_tariff = 0;
    float percent = 0;
    float call_fee = 0;
    float call_minimum = 0;
    HourTable tariffs_work{};
    HourTable tariffs_holiday{};
    HourTable rates_work{};
    HourTable rates_holiday{};
};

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
    std::vector<storage::DatedDay> days_off;  // one year each; {0, 0, 0} matches nothing
    std::vector<storage::DatedDay> work_days;  // Saturdays, Sundays, holidays worked
    float call_fee = 0;      // charged with the first minute of a billed connection
    float call_minimum = 0;  // a call that cost less is charged the rest when it ends
    std::vector<NumberTariff> number_tariffs;  // billed numbers priced apart
};

}  // namespace movira::core
