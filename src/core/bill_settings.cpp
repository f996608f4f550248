#include "core/bill_settings.h"

#include <string>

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
    return bill;
}

bool save_bill_settings(const MeterState& state) {
    const std::string limit =
        storage::single_to_text(state.bill.month_limit, state.files.decimal_separator);
    const std::string day = std::to_string(state.bill.bill_day);
    const storage::ProfileEntry entries[] = {{section, "month", limit}, {section, "day", day}};
    return storage::write_profile_strings(state.files.folder, tariffs_file, entries);
}

}  // namespace movira::core
