#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movira::core {

// Why a tariff of tariffs.ini is not taken as written. The first four refuse a number's own
// tariff as a whole, so that the number is charged at the main tariff: without its hour
// tables every minute of it would cost 0. A negative price is read as 0, the rest stands.
enum class TariffFault {
    nothing_named,     // phone_tariffs names the number, no section of its tariff holds a key
    no_hour_tables,    // its values are there, neither of its hour tables is
    no_work_hours,     // its work-day table is missing
    no_holiday_hours,  // its day-off table is missing
    negative_fee,
    negative_minimum,
    bad_first_step,  // not whole seconds 1..3600: read as 60
    bad_step,
};

// A fault found in the main tariff or in the own tariff of phone_tariffs' key k.
struct TariffNotice {
    std::size_t tariff = 0;  // k; 0 for the main tariff
    std::string number;      // as phone_tariffs writes it; "" for the main tariff
    TariffFault fault = TariffFault::nothing_named;
    friend bool operator==(const TariffNotice&, const TariffNotice&) = default;
};

// Which of a number's own sections hold a key: "tariff_k", "tariff_k_work", "tariff_k_holiday".
struct OwnSections {
    bool values = false;
    bool work = false;
    bool holiday = false;
};

// Why a number's own tariff is refused as a whole; nothing when it is taken.
std::optional<TariffFault> own_tariff_refusal(const OwnSections& found);

// A negative fee or minimum is read as 0; the faults of the two, the fee's first.
std::vector<TariffFault> clear_negative_prices(float& fee, float& minimum);

// The whole seconds of a step as written, 1..3600; nothing for any other text.
std::optional<int> read_step_seconds(std::string_view text);

// The notice as stderr says it.
std::string notice_text(const TariffNotice& notice);

}  // namespace movira::core
