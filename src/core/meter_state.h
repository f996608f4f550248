#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/day_calendar.h"
#include "core/meter_folder.h"
#include "core/tariff.h"
#include "core/tariff_faults.h"
#include "platform/local_clock.h"

namespace movira::core {

// The billed connection being charged, saved with every charged minute so that a program
// that dies during it still logs it at the next start.
struct OpenCall {
    platform::LocalTime start;  // its first charged minute
    platform::LocalTime last;   // its latest charged minute
    std::string link;
    std::string number;
    int minutes = 0;  // the charged seconds in minutes, rounded up; 0: no call open
    int seconds = 0;  // the charged seconds
    float amount = 0;
    std::uintmax_t log_size = 0;  // the size of the log of calls when it began
};

// A call that has ended but whose line the log has not taken yet (a full disk): kept in
// memory and in config.ini until its line is appended, apart from the call under way.
struct EndedCall {
    OpenCall call;
    platform::LocalTime end;
};

// The day and month amounts and the date they belong to, as config.ini keeps them.
struct Counters {
    float sum_connection = 0;  // never stored
    float sum_today = 0;       // belongs to saved_day.saved_month.saved_year
    float sum_month = 0;       // belongs to saved_month.saved_year
    // What archive.ini holds for the saved date: all that was charged on it, whatever
    // sum_today did (a hidden reset zeroes that one, not this); unknown until read.
    std::optional<float> archived_today;
    std::int16_t saved_day = 0;    // 0 when none is stored
    std::int16_t saved_month = 0;  // 0 when none is stored
    std::int16_t saved_year = 0;   // 0 when the file predates the year key
};

// The limit of a billing period and the day it starts, as tariffs.ini keeps them.
struct BillSettings {
    float month_limit = 0;  // rubles per billing period; 0 = none
    int bill_day = 1;       // the day of the month a bill starts, 1..31
    friend bool operator==(const BillSettings&, const BillSettings&) = default;
};

// The one record of the meter that every part of the program reads and writes.
struct MeterState {
    MeterFiles files;
    Counters counters;
    bool was_offline = false;
    Tariff main_tariff;
    std::vector<std::string> phones;  // digit texts; "" matches nothing
    // Links charged by name whatever they dial, as written; "" matches nothing.
    std::vector<std::string> billed_links;
    DayCalendar calendar;
    std::vector<NumberTariff> number_tariffs;   // billed numbers priced apart
    std::vector<ModemTariff> operator_tariffs;  // by the operator a modem is on
    std::optional<ModemTariff> roaming_tariff;  // while a modem is roaming
    std::vector<TariffNotice> tariff_notices;   // what the load of tariffs.ini did not take
    BillSettings bill;
    // The limit warnings given (0, 80 or 100 percent) in the period that starts on
    // warned_period (its archive key); another period has had none.
    std::string warned_period;
    int warned_percent = 0;
    OpenCall call;
    std::vector<EndedCall> unlogged_calls;  // in the order they ended
    bool unlogged_listed = false;           // config.ini holds their list, if only empty
};

}  // namespace movira::core
