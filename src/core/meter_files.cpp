#include "core/meter_files.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "core/bill_counters.h"
#include "core/bill_settings.h"
#include "core/tariff_calendar.h"
#include "core/tariff_faults.h"
#include "core/volume_price.h"
#include "platform/text_chars.h"
#include "platform/warn.h"
#include "storage/ini_text.h"
#include "storage/number_text.h"
#include "storage/profile_file.h"

namespace movira::core {

namespace {

constexpr std::string_view config_file = "config.ini";
constexpr std::string_view tariffs_file = "tariffs.ini";

constexpr std::string_view work_section = "tariffs_work";
constexpr std::string_view holiday_section = "tariffs_holiday";

// Hours, counts, days and years as stored: plain decimal, whatever the locale.
std::string plain_decimal(int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// tariffs.ini, read once for all its keys: whole where it is written back, else its keys alone.
using TariffsFile = storage::ProfileReader;

std::string read_tariffs_key(const TariffsFile& tariffs, std::string_view section,
                             std::string_view key, std::string_view default_text) {
    return tariffs.read(section, key, default_text);
}

// True when the section holds any of the hours.
bool read_hour_table(const TariffsFile& tariffs, std::string_view section, HourTable& table) {
    bool stored = false;
    for (std::size_t hour = 0; hour < table.size(); ++hour) {
        const std::string key = plain_decimal(static_cast<int>(hour));
        const std::string text = read_tariffs_key(tariffs, section, key, "");
        stored = stored || !text.empty();
        table[hour] = storage::read_amount(text);
    }
    return stored;
}

int read_list_count(const TariffsFile& tariffs, std::string_view section) {
    return storage::read_count(read_tariffs_key(tariffs, section, "i", "0"));
}

bool key_stored(const TariffsFile& tariffs, std::string_view section, std::string_view key) {
    return !read_tariffs_key(tariffs, section, key, "").empty();
}

// Keys "1" to the count "i" of a list section, each by its rule.
template <typename Rule>
auto read_list(const TariffsFile& tariffs, std::string_view section, Rule rule) {
    const int count = read_list_count(tariffs, section);
    std::vector<decltype(rule(std::string_view()))> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        list.push_back(rule(read_tariffs_key(tariffs, section, plain_decimal(k), "")));
    }
    return list;
}

// Keys to write in one replacement; the texts outlive the entries that point into them,
// and a deque never moves them.
class EntryList {
public:
    std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }
    void add(std::string_view section, std::string_view key, std::string text) {
        entries_.push_back({section, key, keep(std::move(text))});
    }
    void add_amount(std::string_view section, std::string_view key, float value,
                    char decimal_separator) {
        add(section, key, storage::single_to_text(value, decimal_separator));
    }
    void add_hour_table(std::string_view section, const HourTable& table, char decimal_separator) {
        for (std::size_t hour = 0; hour < table.size(); ++hour) {
            const std::string_view key = keep(plain_decimal(static_cast<int>(hour)));
            add_amount(section, key, table[hour], decimal_separator);
        }
    }
    // A count "i" and entries "1" to n; keys past n stay in the file, unread. An empty list
    // is written only over one the file holds, so a file without it stays without it.
    template <typename Text>
    void add_list(const TariffsFile& tariffs, std::string_view section, const auto& list,
                  Text text) {
        if (list.empty() && !key_stored(tariffs, section, "i")) return;
        add(section, "i", plain_decimal(static_cast<int>(list.size())));
        for (std::size_t k = 0; k < list.size(); ++k) {
            const std::string_view key = keep(plain_decimal(static_cast<int>(k + 1)));
            add(section, key, text(list[k]));
        }
    }
    bool write(const storage::ProfileFile& tariffs) const { return tariffs.write(entries_); }

private:
    std::deque<std::string> texts_;
    std::vector<storage::ProfileEntry> entries_;
};

constexpr std::string_view call_section = "per_call";
constexpr std::string_view days_off_section = "days_off";
constexpr std::string_view work_days_section = "work_days";
constexpr std::string_view number_tariffs_section = "phone_tariffs";
constexpr std::string_view billed_links_section = "billed_links";

// A number's own tariff k lives in "tariff_k" (rates, fee, minimum) and in
// "tariff_k_work" and "tariff_k_holiday" (one key per hour, as the main tables).
std::string own_section(std::size_t k, std::string_view table = {}) {
    std::string name = "tariff_" + plain_decimal(static_cast<int>(k));
    if (!table.empty()) name += "_" + std::string(table);
    return name;
}

float read_tariffs_amount(const TariffsFile& tariffs, std::string_view section,
                          std::string_view key) {
    return storage::read_amount(read_tariffs_key(tariffs, section, key, "0"));
}

// The two step keys of `section` into `values`: 60 when absent; a text that is no step is
// read as 60, and its fault goes to `faults`.
void read_steps(const TariffsFile& tariffs, std::string_view section, TariffValues& values,
                std::vector<TariffFault>& faults) {
    const auto read = [&](std::string_view key, int& seconds, TariffFault fault) {
        const std::string text = read_tariffs_key(tariffs, section, key, "");
        seconds = default_step;
        if (text.empty()) return;
        if (const auto read_seconds = read_step_seconds(text)) seconds = *read_seconds;
        else faults.push_back(fault);
    };
    read("first_step", values.first_step, TariffFault::bad_first_step);
    read("step", values.step, TariffFault::bad_step);
}

// The step keys of `section`, when the file holds them or they are not per minute: a file
// without them stays without them.
void add_steps(EntryList& entries, const TariffsFile& tariffs, std::string_view section,
               const TariffValues& values) {
    const bool stored =
        key_stored(tariffs, section, "first_step") || key_stored(tariffs, section, "step");
    if (!stored && values.first_step == default_step && values.step == default_step) return;
    entries.add(section, "first_step", plain_decimal(values.first_step));
    entries.add(section, "step", plain_decimal(values.step));
}

// The price per megabyte of tariff k, when the file holds its section or it charges: a file
// without one stays without one.
void add_volume(EntryList& entries, const TariffsFile& tariffs, std::size_t k,
                const VolumePrice& volume, char decimal_separator) {
    const std::string_view section = entries.keep(volume_section(k));
    const auto texts = volume_price_texts(volume, decimal_separator);
    bool stored = volume != VolumePrice{};
    for (const auto& [key, text] : texts) stored = stored || key_stored(tariffs, section, key);
    if (!stored) return;
    for (const auto& [key, text] : texts) entries.add(section, key, text);
}

// Tariff k, as a number's own, or none when it is refused as a whole; a negative price in it
// is read as 0. What was not taken goes to `notices`, named by `label`.
std::optional<Tariff> read_own_tariff(const TariffsFile& tariffs, std::size_t k,
                                      const std::string& label,
                                      std::vector<TariffNotice>& notices) {
    Tariff own;
    const std::string section = own_section(k);
    TariffValues& values = own.values;
    OwnSections found;
    const auto read_value = [&](std::string_view key, float& value) {
        const std::string text = read_tariffs_key(tariffs, section, key, "");
        found.values = found.values || !text.empty();
        value = storage::read_amount(text);
    };
    read_value("localphone", values.localphone_tariff);
    read_value("percent", values.percent);
    read_value("fee", values.call_fee);
    read_value("minimum", values.call_minimum);
    std::vector<TariffFault> faults;
    read_steps(tariffs, section, values, faults);
    found.values = found.values || key_stored(tariffs, section, "first_step") ||
                   key_stored(tariffs, section, "step");
    found.work = read_hour_table(tariffs, own_section(k, "work"), values.tariffs_work);
    found.holiday = read_hour_table(tariffs, own_section(k, "holiday"), values.tariffs_holiday);
    if (const auto refusal = own_tariff_refusal(found)) {
        notices.push_back({k, label, *refusal});
        return std::nullopt;
    }
    for (const TariffFault fault : clear_negative_prices(values.call_fee, values.call_minimum))
        notices.push_back({k, label, fault});
    for (const TariffFault fault : faults) notices.push_back({k, label, fault});
    own.volume = read_volume_price(tariffs, volume_section(k));
    return own;
}

constexpr std::string_view operator_tariffs_section = "operator_tariffs";
constexpr std::string_view roaming_section = "roaming";

// The tariff k that `text` names for `label`, or none: a k that is no tariff is said once.
std::optional<ModemTariff> read_modem_tariff(const TariffsFile& tariffs, std::string code,
                                             std::string_view text, const std::string& label) {
    const int k = storage::read_count(text);
    if (k < 1) {
        platform::warn("tariffs.ini: " + label + " names no tariff k of 1 or more: \"" +
                       std::string(text) + "\" is not taken");
        return std::nullopt;
    }
    // Its faults are said, not kept: the window that shows them lists numbers only.
    std::vector<TariffNotice> notices;
    auto tariff = read_own_tariff(tariffs, static_cast<std::size_t>(k), label, notices);
    if (!tariff) {
        platform::warn("tariffs.ini: " + label + " names " +
                       own_section(static_cast<std::size_t>(k)) +
                       ", which lacks an hour table: the number's tariff or the main one goes on");
        return std::nullopt;
    }
    for (const TariffNotice& notice : notices) platform::warn(notice_text(notice));
    return ModemTariff{std::move(code), static_cast<std::size_t>(k), *std::move(tariff)};
}

// "[operator_tariffs]" code = k, and "[roaming]" tariff = k.
void load_modem_tariffs(MeterState& state, const TariffsFile& tariffs) {
    state.operator_tariffs.clear();
    for (const storage::ProfileKey& key : tariffs.keys(operator_tariffs_section)) {
        std::string code = platform::digits_only(key.name);
        const std::string label = "operator " + key.name;
        if (code.empty()) {
            platform::warn("tariffs.ini: " + label + " has no digits and is not taken");
            continue;
        }
        if (auto tariff = read_modem_tariff(tariffs, std::move(code), key.value, label))
            state.operator_tariffs.push_back(*std::move(tariff));
    }
    state.roaming_tariff.reset();
    const std::string roaming = read_tariffs_key(tariffs, roaming_section, "tariff", "");
    if (!roaming.empty()) state.roaming_tariff = read_modem_tariff(tariffs, {}, roaming, "roaming");
}

// A number's own tariff k, or none when it is refused as a whole.
std::optional<NumberTariff> read_number_tariff(const TariffsFile& tariffs, std::size_t k,
                                               std::string number,
                                               std::vector<TariffNotice>& notices) {
    auto tariff = read_own_tariff(tariffs, k, number, notices);
    if (!tariff) return std::nullopt;
    NumberTariff own;
    own.digits = storage::read_billed_number(number);
    own.number = std::move(number);
    own.tariff = *std::move(tariff);
    return own;
}

std::vector<storage::DatedDay> read_dated_days(const std::vector<std::string>& texts) {
    std::vector<storage::DatedDay> days;
    days.reserve(texts.size());
    for (const std::string& text : texts) days.push_back(storage::read_dated_day(text));
    return days;
}

std::string text_as_written(std::string_view text) { return std::string(text); }

DatedTexts dated_texts_in(const TariffsFile& tariffs) {
    return {read_list(tariffs, days_off_section, text_as_written),
            read_list(tariffs, work_days_section, text_as_written)};
}

void add_dated_days(EntryList& entries, const TariffsFile& tariffs, const DatedTexts& dated) {
    entries.add_list(tariffs, days_off_section, dated.days_off, text_as_written);
    entries.add_list(tariffs, work_days_section, dated.work_days, text_as_written);
}

// What a tariffs.ini without the newer sections holds; each is read only when present.
void load_tariff_additions(MeterState& state, const TariffsFile& tariffs) {
    state.tariff_notices.clear();
    state.main_tariff.values.call_fee = read_tariffs_amount(tariffs, call_section, "fee");
    state.main_tariff.values.call_minimum = read_tariffs_amount(tariffs, call_section, "minimum");
    for (const TariffFault fault : clear_negative_prices(state.main_tariff.values.call_fee,
                                                         state.main_tariff.values.call_minimum))
        state.tariff_notices.push_back({0, {}, fault});
    std::vector<TariffFault> step_faults;
    read_steps(tariffs, call_section, state.main_tariff.values, step_faults);
    for (const TariffFault fault : step_faults) state.tariff_notices.push_back({0, {}, fault});
    state.main_tariff.volume = read_volume_price(tariffs, volume_section(0));
    const DatedTexts dated = dated_texts_in(tariffs);
    take_dated_days(state.calendar, dated);
    state.billed_links = read_list(tariffs, billed_links_section, text_as_written);
    const auto numbers = read_list(tariffs, number_tariffs_section, text_as_written);
    state.number_tariffs.clear();
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        auto own = read_number_tariff(tariffs, k + 1, numbers[k], state.tariff_notices);
        if (own) state.number_tariffs.push_back(*std::move(own));
    }
    // Read at the start and when the file changes: each is said once a load.
    for (const TariffNotice& notice : state.tariff_notices) platform::warn(notice_text(notice));
    load_modem_tariffs(state, tariffs);
}

}  // namespace

std::string archive_key(int day, int month, int year) {
    return plain_decimal(day) + "_" + plain_decimal(month) + "_" + plain_decimal(year);
}

void load_counters(MeterState& state) {
    const storage::ProfileKeys config(state.files.folder, config_file);
    state.counters.sum_today = storage::read_amount(config.read("summa", "summa_2", ""));
    state.counters.sum_month = storage::read_amount(config.read("summa", "summa_3", "0"));
    state.counters.saved_day = storage::read_date_part(config.read("calendar", "day", ""));
    state.counters.saved_month = storage::read_date_part(config.read("calendar", "month", ""));
    // Files written before the year was kept lack the key; 0 means the year is unknown.
    state.counters.saved_year = storage::read_date_part(config.read("calendar", "year", ""));
    // Written together with the amounts, so that a kill between the archive's write and this
    // file's leaves the archive's extra minute out, as it is out of the day amount.
    const std::string archived = config.read("summa", "archived", "");
    state.counters.archived_today.reset();
    if (!archived.empty()) state.counters.archived_today = storage::read_amount(archived);
    load_bill_counters(state, config);
}

void save_counters(const MeterState& state) {
    const char decimal_separator = state.files.decimal_separator;
    // The date written is the one the amounts belong to: after midnight without a
    // charge, today's clock date would pass yesterday's amount off as today's.
    const std::string today = storage::single_to_text(state.counters.sum_today, decimal_separator);
    const std::string month = storage::single_to_text(state.counters.sum_month, decimal_separator);
    const std::string day = plain_decimal(state.counters.saved_day);
    const std::string month_number = plain_decimal(state.counters.saved_month);
    const std::string year = plain_decimal(state.counters.saved_year);
    // One replacement of the file: a process killed halfway must not leave a new amount
    // under an old date, which the next roll-over would wipe.
    // The limit warnings and the open call go in the same replacement, so they always
    // belong to the amounts beside them.
    const std::vector<StoredKey> bill = bill_counter_keys(state);
    std::vector<storage::ProfileEntry> entries = {
        {"summa", "summa_2", today},         {"summa", "summa_3", month}, {"calendar", "day", day},
        {"calendar", "month", month_number}, {"calendar", "year", year},
    };
    std::string archived;
    if (state.counters.archived_today) {
        archived = storage::single_to_text(*state.counters.archived_today, decimal_separator);
        entries.insert(entries.begin() + 2, {"summa", "archived", archived});
    }
    for (const StoredKey& key : bill) entries.push_back({key.section, key.key, key.value});
    storage::write_profile_strings(state.files.folder, config_file, entries);
}

void save_archive_record(const MeterState& state) {
    if (!state.counters.archived_today) return;
    storage::write_profile_string(
        state.files.folder, config_file, "summa", "archived",
        storage::single_to_text(*state.counters.archived_today, state.files.decimal_separator));
}

std::uint64_t started_kib(std::uint64_t bytes) { return bytes / 1024 + (bytes % 1024 != 0); }

void write_archive_entry(const MeterState& state, const platform::LocalTime& now, float amount) {
    const std::string key = archive_key(now.day, now.month, now.year);
    const std::string text = storage::single_to_text(amount, state.files.decimal_separator);
    if (!state.traffic.archived_today) {
        storage::write_profile_string(state.files.folder, archive_file, archive_section, key, text);
        return;
    }
    const std::string kib = std::to_string(started_kib(*state.traffic.archived_today));
    const storage::ProfileEntry entries[] = {{archive_section, key, text},
                                             {volume_archive_section, key, kib}};
    storage::write_profile_strings(state.files.folder, archive_file, entries);
}

void load_tariffs(MeterState& state) {
    load_tariffs(state, storage::ProfileKeys(state.files.folder, tariffs_file));
}

void load_tariffs(MeterState& state, const storage::ProfileReader& tariffs) {
    read_hour_table(tariffs, work_section, state.main_tariff.values.tariffs_work);
    read_hour_table(tariffs, holiday_section, state.main_tariff.values.tariffs_holiday);

    const int phone_count = read_list_count(tariffs, "phones");
    state.phones.assign(static_cast<std::size_t>(phone_count), std::string());
    for (int k = 1; k <= phone_count; ++k) {
        state.phones[static_cast<std::size_t>(k - 1)] =
            storage::read_billed_number(read_tariffs_key(tariffs, "phones", plain_decimal(k), ""));
    }

    // The holiday count is read before the two rates, its entries after them.
    const int holiday_count = read_list_count(tariffs, "holidays");
    state.calendar.holidays.assign(static_cast<std::size_t>(holiday_count), storage::DayMonth{});

    state.main_tariff.values.localphone_tariff =
        storage::read_amount(read_tariffs_key(tariffs, "localphone", "tariff", "0"));
    state.main_tariff.values.percent =
        storage::read_amount(read_tariffs_key(tariffs, "percentes", "percent", "0"));

    for (int k = 1; k <= holiday_count; ++k) {
        state.calendar.holidays[static_cast<std::size_t>(k - 1)] =
            storage::read_holiday(read_tariffs_key(tariffs, "holidays", plain_decimal(k), ""));
    }
    load_tariff_additions(state, tariffs);
    state.bill = read_bill_settings(tariffs);
}

void take_dated_days(DayCalendar& calendar, const DatedTexts& dated) {
    calendar.days_off = read_dated_days(dated.days_off);
    calendar.work_days = read_dated_days(dated.work_days);
}

DatedTexts load_dated_texts(const MeterFiles& files) {
    return dated_texts_in(storage::ProfileKeys(files.folder, tariffs_file));
}

std::string dated_day_text(const storage::DatedDay& date) {
    return plain_decimal(date.day) + "." + plain_decimal(date.month) + "." +
           plain_decimal(date.year);
}

HandLists read_hand_lists(const MeterFiles& files) {
    const storage::ProfileKeys tariffs(files.folder, tariffs_file);
    return {read_list(tariffs, "phones", text_as_written),
            read_list(tariffs, "holidays", text_as_written)};
}

bool change_main_tariff(MeterState& state, const TariffValues& values) {
    const char decimal_separator = state.files.decimal_separator;
    // Read once: for the keys it asks about, and as the base of the write.
    const storage::ProfileFile tariffs(state.files.folder, tariffs_file);
    EntryList entries;
    entries.add_amount("localphone", "tariff", values.localphone_tariff, decimal_separator);
    entries.add_amount("percentes", "percent", values.percent, decimal_separator);
    for (std::size_t hour = 0; hour < values.tariffs_work.size(); ++hour) {
        const std::string_view key = entries.keep(plain_decimal(static_cast<int>(hour)));
        entries.add_amount(work_section, key, values.tariffs_work[hour], decimal_separator);
        entries.add_amount(holiday_section, key, values.tariffs_holiday[hour], decimal_separator);
    }
    // A file that never had a fee or a minimum gets none while both are 0.
    const bool call_keys_stored =
        key_stored(tariffs, call_section, "fee") || key_stored(tariffs, call_section, "minimum");
    if (call_keys_stored || values.call_fee != 0 || values.call_minimum != 0) {
        entries.add_amount(call_section, "fee", values.call_fee, decimal_separator);
        entries.add_amount(call_section, "minimum", values.call_minimum, decimal_separator);
    }
    add_steps(entries, tariffs, call_section, values);
    // All keys in one replacement: a crash never leaves half the new rates in force.
    if (!entries.write(tariffs)) return false;
    state.main_tariff.values = values;
    recompute_rates(state.main_tariff);
    return true;
}

bool change_hand_lists(MeterState& state, const HandLists& lists) {
    const storage::ProfileFile tariffs(state.files.folder, tariffs_file);
    EntryList entries;
    entries.add_list(tariffs, "phones", lists.phones, text_as_written);
    entries.add_list(tariffs, "holidays", lists.holidays, text_as_written);
    if (!entries.write(tariffs)) return false;
    state.phones.clear();
    for (const std::string& number : lists.phones)
        state.phones.push_back(storage::read_billed_number(number));
    state.calendar.holidays.clear();
    for (const std::string& day : lists.holidays)
        state.calendar.holidays.push_back(storage::read_holiday(day));
    return true;
}

bool change_billed_links(MeterState& state, std::vector<std::string> names) {
    // A name read back otherwise (blanks at an end, quotes, a line break, over 99 characters)
    // would never match the link it was written for.
    const auto reads_back = [](const std::string& name) {
        return name.find_first_of("\r\n") == std::string::npos &&
               storage::value_as_read(name) == name;
    };
    if (!std::all_of(names.begin(), names.end(), reads_back)) return false;
    const storage::ProfileFile tariffs(state.files.folder, tariffs_file);
    EntryList entries;
    entries.add_list(tariffs, billed_links_section, names, text_as_written);
    if (!entries.write(tariffs)) return false;
    state.billed_links = std::move(names);
    return true;
}

bool change_dated_days(MeterState& state, const DatedTexts& dated) {
    const storage::ProfileFile tariffs(state.files.folder, tariffs_file);
    EntryList entries;
    add_dated_days(entries, tariffs, dated);
    if (!entries.write(tariffs)) return false;
    take_dated_days(state.calendar, dated);
    return true;
}

bool change_dated_days_and_own_tariffs(MeterState& state, const DatedTexts& dated,
                                       std::vector<NumberTariff> own_tariffs) {
    const char decimal_separator = state.files.decimal_separator;
    const storage::ProfileFile tariffs(state.files.folder, tariffs_file);
    EntryList entries;
    add_dated_days(entries, tariffs, dated);
    entries.add_list(tariffs, number_tariffs_section, own_tariffs,
                     [](const NumberTariff& own) { return own.number; });
    for (std::size_t k = 1; k <= own_tariffs.size(); ++k) {
        const TariffValues& own = own_tariffs[k - 1].tariff.values;
        const std::string_view section = entries.keep(own_section(k));
        entries.add_amount(section, "localphone", own.localphone_tariff, decimal_separator);
        entries.add_amount(section, "percent", own.percent, decimal_separator);
        entries.add_amount(section, "fee", own.call_fee, decimal_separator);
        entries.add_amount(section, "minimum", own.call_minimum, decimal_separator);
        add_steps(entries, tariffs, section, own);
        add_volume(entries, tariffs, k, own_tariffs[k - 1].tariff.volume, decimal_separator);
        entries.add_hour_table(entries.keep(own_section(k, "work")), own.tariffs_work,
                               decimal_separator);
        entries.add_hour_table(entries.keep(own_section(k, "holiday")), own.tariffs_holiday,
                               decimal_separator);
    }
    if (!entries.write(tariffs)) return false;
    take_dated_days(state.calendar, dated);
    state.number_tariffs = std::move(own_tariffs);
    for (NumberTariff& own : state.number_tariffs) recompute_rates(own.tariff);
    // A modem's tariff k is the section just written when k is one of the numbers'.
    const auto follow = [&](ModemTariff& modem) {
        if (modem.k >= 1 && modem.k <= state.number_tariffs.size())
            modem.tariff = state.number_tariffs[modem.k - 1].tariff;
    };
    for (ModemTariff& modem : state.operator_tariffs) follow(modem);
    if (state.roaming_tariff) follow(*state.roaming_tariff);
    // Written as they are now: what the file held of the own tariffs and was refused is gone.
    std::erase_if(state.tariff_notices,
                  [](const TariffNotice& notice) { return notice.tariff != 0; });
    return true;
}

}  // namespace movira::core
