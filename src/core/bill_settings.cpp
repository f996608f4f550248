#include "core/bill_settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "storage/number_text.h"
#include "storage/profile_file.h"

namespace movira::core {

namespace {

constexpr std::string_view tariffs_file = "tariffs.ini";
constexpr std::string_view section = "limit";

}  // namespace

BillSettings load_bill_settings(const MeterFiles& files) {
    return read_bill_settings(storage::ProfileKeys(files.folder, tariffs_file));
}

BillSettings read_bill_settings(const storage::ProfileReader& tariffs) {
    const auto read = [&](std::string_view key, std::string_view default_text) {
        return tariffs.read(section, key, default_text);
    };
    BillSettings bill;
    bill.month_limit = storage::read_amount(read("month", "0"));
    const int day = storage::read_date_part(read("day", "1"));
    bill.bill_day = day >= 1 && day <= 31 ? day : 1;
    bill.traffic_limit_mb = std::max(storage::read_amount(read("mb", "0")), 0.0f);
    return bill;
}

bool save_bill_settings(const MeterState& state) {
    const std::string limit =
        storage::single_to_text(state.bill.month_limit, state.files.decimal_separator);
    const std::string day = std::to_string(state.bill.bill_day);
    const std::string mb =
        storage::single_to_text(state.bill.traffic_limit_mb, state.files.decimal_separator);
    const storage::ProfileFile tariffs(state.files.folder, tariffs_file);
    std::vector<storage::ProfileEntry> entries = {{section, "month", limit}, {section, "day", day}};
    // A file that never had a traffic limit gets none while there is none.
    if (state.bill.traffic_limit_mb != 0 || !tariffs.read(section, "mb", "").empty())
        entries.push_back({section, "mb", mb});
    return tariffs.write(entries);
}

}  // namespace movira::core
