#include "core/tariff_faults.h"

#include <charconv>

#include "core/tariff.h"

namespace movira::core {

namespace {

std::string own_section(const TariffNotice& notice, const char* table = "") {
    return "[tariff_" + std::to_string(notice.tariff) + table + "]";
}

std::string section_of(const TariffNotice& notice) {
    if (notice.tariff == 0) return "[per_call]";
    return own_section(notice) + " (the tariff of " + notice.number + ")";
}

}  // namespace

std::optional<TariffFault> own_tariff_refusal(const OwnSections& found) {
    if (found.work && found.holiday) return std::nullopt;
    if (!found.work && !found.holiday)
        return found.values ? TariffFault::no_hour_tables : TariffFault::nothing_named;
    return found.work ? TariffFault::no_holiday_hours : TariffFault::no_work_hours;
}

std::vector<TariffFault> clear_negative_prices(float& fee, float& minimum) {
    std::vector<TariffFault> faults;
    // A negative price would take money off every call: a slip of the hand, not a tariff.
    if (fee < 0) {
        fee = 0;
        faults.push_back(TariffFault::negative_fee);
    }
    if (minimum < 0) {
        minimum = 0;
        faults.push_back(TariffFault::negative_minimum);
    }
    return faults;
}

std::optional<int> read_step_seconds(std::string_view text) {
    int seconds = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, seconds);
    if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    if (seconds < shortest_step || seconds > longest_step) return std::nullopt;
    return seconds;
}

std::string notice_text(const TariffNotice& notice) {
    const std::string own = "tariffs.ini: the tariff of " + notice.number + " ";
    const std::string refused = ": it is charged at the main tariff";
    switch (notice.fault) {
        case TariffFault::nothing_named:
            return own + "has no section " + own_section(notice) + ", " +
                   own_section(notice, "_work") + " or " + own_section(notice, "_holiday") +
                   refused;
        case TariffFault::no_hour_tables:
            return own + "has no hour table " + own_section(notice, "_work") + " or " +
                   own_section(notice, "_holiday") + refused;
        case TariffFault::no_work_hours:
            return own + "has no hour table " + own_section(notice, "_work") + refused;
        case TariffFault::no_holiday_hours:
            return own + "has no hour table " + own_section(notice, "_holiday") + refused;
        case TariffFault::negative_fee:
            return "tariffs.ini: the negative fee of " + section_of(notice) + " is read as 0";
        case TariffFault::negative_minimum:
            return "tariffs.ini: the negative minimum of " + section_of(notice) + " is read as 0";
        case TariffFault::bad_first_step:
            return "tariffs.ini: the first_step of " + section_of(notice) +
                   " is not whole seconds 1 to 3600: read as 60";
        case TariffFault::bad_step:
            return "tariffs.ini: the step of " + section_of(notice) +
                   " is not whole seconds 1 to 3600: read as 60";
    }
    return {};
}

}  // namespace movira::core
