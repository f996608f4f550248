#pragma once

#include "core/meter_state.h"
#include "platform/local_clock.h"

namespace movira::core {

// config.ini: the day and month amounts and the date they belong to.
void load_counters(MeterState& state);
void save_counters(const MeterState& state, char decimal_separator);

// archive.ini: today's amount under the key of the clock's date ("5_3_2004").
void write_archive_entry(const MeterState& state, const platform::LocalTime& now,
                         char decimal_separator);

// tariffs.ini: rates, billed numbers, holidays, local rate, percent (read in that order);
// the save writes the rates, the percent and the local rate, as the settings window's OK.
void load_tariffs(MeterState& state);
void save_tariffs(const MeterState& state, char decimal_separator);

}  // namespace movira::core
