#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
    // The bytes received and sent, counted while the call was billed by volume.
    bool traffic_counted = false;
    std::uint64_t in_bytes = 0;
    std::uint64_t out_bytes = 0;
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

// The traffic of the links billed by volume, as config.ini keeps it ("traffic"), in bytes:
// the day's and the month's belong to the counters' date.
struct Traffic {
    bool stored = false;  // config.ini holds the section, or something was counted
    std::uint64_t day_in = 0;
    std::uint64_t day_out = 0;
    std::uint64_t month_in = 0;
    std::uint64_t month_out = 0;
    // What archive.ini's "volume" holds for the saved date, in bytes; unknown until read.
    std::optional<std::uint64_t> archived_today;
    // The KiB charged as steps in the billing period that starts on `period` (its archive
    // key), by tariff: "" the main one, else the digits of a number's own. What the package
    // of each tariff has covered.
    std::string period;
    std::vector<std::pair<std::string, std::uint64_t>> charged_kib;
};

// The limit of a billing period and the day it starts, as tariffs.ini keeps them.
struct BillSettings {
    float month_limit = 0;       // rubles per billing period; 0 = none
    int bill_day = 1;            // the day of the month a bill starts, 1..31
    float traffic_limit_mb = 0;  // MB per billing period; 0 = none
    friend bool operator==(const BillSettings&, const BillSettings&) = default;
};

// The one record of the meter that every part of the program reads and writes.
struct MeterState {
    MeterFiles files;
    Counters counters;
    Traffic traffic;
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
    int traffic_warned_percent = 0;  // the same of the traffic limit, in the same period
    OpenCall call;
    std::vector<EndedCall> unlogged_calls;  // in the order they ended
    bool unlogged_listed = false;           // config.ini holds their list, if only empty
};

}  // namespace movira::core
