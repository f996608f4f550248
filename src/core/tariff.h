#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace movira::core {

using HourTable = std::array<float, 24>;  // index = hour 0..23

// Steps of a call in whole seconds: per minute unless the tariff says otherwise.
inline constexpr int default_step = 60;
inline constexpr int shortest_step = 1;
inline constexpr int longest_step = 3600;
// Steps shorter than this come too often for a file's save or a timer's wake-up each: their
// amounts are saved together, and the program counts them in the watch's ticks.
inline constexpr int short_step_seconds = 10;

// What the user sets of one tariff: the main one or a number's own.
struct TariffValues {
    float localphone_tariff = 0;
    float percent = 0;
    float call_fee = 0;
    float call_minimum = 0;
    // The charge unit in whole seconds: the first step of a call, then each further one.
    int first_step = default_step;
    int step = default_step;
    HourTable tariffs_work{};
    HourTable tariffs_holiday{};
    friend bool operator==(const TariffValues&, const TariffValues&) = default;
};

// Which bytes of a link a price per megabyte counts.
enum class TrafficDirection { both, in, out };

inline constexpr int default_step_kb = 1024;
inline constexpr int kib_per_mb = 1024;

// A price per megabyte: a session's traffic is charged in started steps of step_kb KiB, the
// first included_mb of each billing period free, shared by every link of the tariff.
struct VolumePrice {
    float price = 0;  // rubles per MB (1024 KiB); 0 = none
    int step_kb = default_step_kb;
    TrafficDirection direction = TrafficDirection::both;
    float included_mb = 0;
    bool charged() const { return price > 0; }
    friend bool operator==(const VolumePrice&, const VolumePrice&) = default;
};

// A tariff as minutes are charged by it: the values set, and the effective tables made of
// them (each hour's rate, its surcharge and the local rate), rebuilt whenever they change;
// and its price per megabyte, which no window edits.
struct Tariff {
    TariffValues values;
    VolumePrice volume;
    HourTable rates_work{};
    HourTable rates_holiday{};
    friend bool operator==(const Tariff&, const Tariff&) = default;
};

// The own tariff of one billed number, priced apart from the main tariff.
struct NumberTariff {
    std::string number;  // as written in the file
    std::string digits;  // what a dialled number must equal; "" matches nothing
    Tariff tariff;
    friend bool operator==(const NumberTariff&, const NumberTariff&) = default;
};

// A tariff k of tariffs.ini ("tariff_k", as a number's own) chosen by what the modem says:
// the operator it is on, or that it is roaming.
struct ModemTariff {
    std::string operator_code;  // its digits ("25001"); "" for the roaming tariff
    std::size_t k = 0;
    Tariff tariff;
    friend bool operator==(const ModemTariff&, const ModemTariff&) = default;
};

}  // namespace movira::core
