#include "core/meter_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "case_name.h"
#include "core/meter_start.h"
#include "core/tariff_calendar.h"
#include "fixture_file.h"
#include "simulated_clock.h"
#include "storage/profile_file.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::TemporaryDirectory;

// The stored counters, compared as one.
struct StoredCounters {
    float today;
    float month;
    int day;
    int month_number;
    int year;
    friend bool operator==(const StoredCounters&, const StoredCounters&) = default;
    friend std::ostream& operator<<(std::ostream& out, const StoredCounters& c) {
        return out << c.today << " / " << c.month << " at " << c.day << "." << c.month_number << "."
                   << c.year;
    }
};

StoredCounters counters_of(const MeterState& state) {
    return {state.counters.sum_today, state.counters.sum_month, state.counters.saved_day,
            state.counters.saved_month, state.counters.saved_year};
}

class StoredFiles : public ::testing::Test {
protected:
    StoredFiles() { state.files = {directory.path(), ','}; }

    std::string stored(const char* file, const char* section, const char* key) const {
        return storage::read_profile_string(directory.path(), file, section, key, "<absent>");
    }

    // What the next start would load from tariffs.ini.
    MeterState reloaded_tariffs() const {
        MeterState reloaded;
        reloaded.files.folder = directory.path();
        load_tariffs(reloaded);
        return reloaded;
    }

    TemporaryDirectory directory;
    MeterState state;
};

TEST_F(StoredFiles, FirstStartWithoutFilesGivesZerosAndEmptyLists) {
    state.phones = {"1"};
    state.calendar.holidays = {{1, 1}};
    load_counters(state);
    load_tariffs(state);
    recompute_rates(state);
    EXPECT_EQ(state.counters.sum_today, 0);
    EXPECT_EQ(state.counters.sum_month, 0);
    EXPECT_EQ(state.counters.saved_day, 0);
    EXPECT_EQ(state.counters.saved_month, 0);
    EXPECT_EQ(state.counters.saved_year, 0);
    EXPECT_EQ(state.main_tariff.values.localphone_tariff, 0);
    EXPECT_EQ(state.main_tariff.values.percent, 0);
    EXPECT_EQ(state.main_tariff.rates_work, HourTable{});
    EXPECT_EQ(state.main_tariff.rates_holiday, HourTable{});
    EXPECT_TRUE(state.phones.empty());
    EXPECT_TRUE(state.calendar.holidays.empty());
}

TEST_F(StoredFiles, StartTakesAwayWhatACrashedWriteLeftAndReadsTheFiles) {
    directory.write_file("config.ini", "[summa]\r\nsumma_2=7\r\n");
    for (const char* leftover :
         {"config.ini.tmp.a1B2c3", "tariffs.ini.tmp.Zz9900", "archive.ini.tmp"})
        directory.write_file(leftover, "[summa]\r\nsumma_2=1\r\n");
    directory.write_file("notes.txt.tmp.a1B2c3", "kept");
    start_meter(state, {directory.path()});
    EXPECT_TRUE(state.was_offline);
    EXPECT_EQ(state.counters.sum_today, 7);
    EXPECT_EQ(directory.read_file("config.ini.tmp.a1B2c3"), "");
    EXPECT_EQ(directory.read_file("tariffs.ini.tmp.Zz9900"), "");
    EXPECT_EQ(directory.read_file("archive.ini.tmp"), "");
    EXPECT_EQ(directory.read_file("notes.txt.tmp.a1B2c3"), "kept");
}

TEST_F(StoredFiles, ExampleTariffsLoadExactly) {
    directory.write_file("tariffs.ini", testing::fixture_text("core/example_tariffs.ini"));
    load_tariffs(state);
    recompute_rates(state);

    HourTable work;
    work.fill(6);
    std::fill(work.begin() + 8, work.begin() + 20, 12.5f);
    HourTable holiday;
    holiday.fill(6);
    EXPECT_EQ(state.main_tariff.values.tariffs_work, work);
    EXPECT_EQ(state.main_tariff.values.tariffs_holiday, holiday);
    EXPECT_EQ(state.main_tariff.values.localphone_tariff, 0.5f);
    EXPECT_EQ(state.main_tariff.values.percent, 10);
    EXPECT_EQ(state.phones, (std::vector<std::string>{"1234567", "7654321"}));
    EXPECT_EQ(state.calendar.holidays, (std::vector<storage::DayMonth>{{1, 1}, {7, 1}, {9, 5}}));
    // 12.5 + 1.25 + 0.5 at 9:00 on Monday 8 March 2004.
    EXPECT_EQ(rate_now(state, local_time(2004, 3, 8, 9)), 14.25f);
    EXPECT_EQ(rate_now(state, local_time(2004, 3, 8, 20)), 7.1f);
}

TEST_F(StoredFiles, BilledNumbersKeepEveryDigit) {
    directory.write_file("tariffs.ini",
                         "[phones]\ni=5\n1=0123456\n2=123-45-67\n3=12 34 567\n4=no digits\n");
    load_tariffs(state);
    // Key 5 is missing: its entry is empty and so matches no dialled number.
    EXPECT_EQ(state.phones, (std::vector<std::string>{"0123456", "1234567", "1234567", "", ""}));
}

struct CountCase {
    const char* name;
    const char* text;
    std::size_t count;
};

class ListCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ListCount, BrokenCountsCannotStallTheStart) {
    TemporaryDirectory directory;
    const std::string count = GetParam().text;
    directory.write_file("tariffs.ini",
                         "[phones]\ni=" + count + "\n[holidays]\ni=" + count + "\n1=7.1\n");
    MeterState state;
    state.files.folder = directory.path();
    load_tariffs(state);
    EXPECT_EQ(state.phones.size(), GetParam().count);
    EXPECT_EQ(state.calendar.holidays.size(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListCount,
                         ::testing::Values(CountCase{"Negative", "-3", 0},
                                           CountCase{"Empty", "", 0},
                                           CountCase{"FractionRoundsUp", "2.6", 3},
                                           CountCase{"HalfGoesToEven", "2.5", 2},
                                           CountCase{"TooLarge", "99999999999", 10000}),
                         testing::CaseName());

TEST_F(StoredFiles, CountersSaveTheDateTheAmountsBelongTo) {
    // Saved on the way out just after midnight, before any charge of the new day.
    state.counters.sum_today = 12.5f;
    state.counters.sum_month = 340.75f;
    state.counters.saved_day = 5;
    state.counters.saved_month = 3;
    state.counters.saved_year = 2004;
    save_counters(state);
    EXPECT_EQ(stored("config.ini", "summa", "summa_2"), "12,5");
    EXPECT_EQ(stored("config.ini", "summa", "summa_3"), "340,75");
    EXPECT_EQ(stored("config.ini", "calendar", "day"), "5");
    EXPECT_EQ(stored("config.ini", "calendar", "month"), "3");
    EXPECT_EQ(stored("config.ini", "calendar", "year"), "2004");

    MeterState loaded;
    loaded.files.folder = directory.path();
    load_counters(loaded);
    EXPECT_EQ(counters_of(loaded), (StoredCounters{12.5f, 340.75f, 5, 3, 2004}));
}

TEST_F(StoredFiles, CountersWithoutYearStillLoad) {
    directory.write_file("config.ini",
                         "[summa]\r\nsumma_2=12,5\r\nsumma_3=340.75\r\n[calendar]\r\nday=5\r\n"
                         "month=3\r\n");
    load_counters(state);
    EXPECT_EQ(counters_of(state), (StoredCounters{12.5f, 340.75f, 5, 3, 0}));
}

TEST_F(StoredFiles, ArchiveEntryIsUnderTheClocksDate) {
    state.counters.saved_day = 31;  // the saved date plays no part in the key
    write_archive_entry(state, local_time(2005, 1, 1, 0, 0, 30), 12.5f);
    EXPECT_EQ(stored("archive.ini", "archive", "1_1_2005"), "12,5");
    EXPECT_EQ(archive_key(25, 12, 2004), "25_12_2004");
}

TEST_F(StoredFiles, SavedTariffsCreateTheFileInWriteOrder) {
    state.main_tariff.values.localphone_tariff = 0.5f;
    state.main_tariff.values.percent = 10;
    for (std::size_t hour = 0; hour < 24; ++hour) {
        state.main_tariff.values.tariffs_work[hour] = static_cast<float>(hour) + 0.5f;
        state.main_tariff.values.tariffs_holiday[hour] = 6;
    }
    ASSERT_TRUE(change_main_tariff(state, state.main_tariff.values));

    // A new file gets its sections in the order of the first write to each.
    const std::string text = directory.read_file("tariffs.ini");
    const auto local = text.find("[localphone]");
    const auto percent = text.find("[percentes]");
    const auto work = text.find("[tariffs_work]");
    const auto holiday = text.find("[tariffs_holiday]");
    ASSERT_NE(holiday, std::string::npos);
    EXPECT_LT(local, percent);
    EXPECT_LT(percent, work);
    EXPECT_LT(work, holiday);
    EXPECT_EQ(stored("tariffs.ini", "localphone", "tariff"), "0,5");
    EXPECT_EQ(stored("tariffs.ini", "percentes", "percent"), "10");
    for (int hour = 0; hour < 24; ++hour) {
        const std::string key = std::to_string(hour);
        EXPECT_EQ(stored("tariffs.ini", "tariffs_work", key.c_str()), key + ",5");
        EXPECT_EQ(stored("tariffs.ini", "tariffs_holiday", key.c_str()), "6");
    }
}

TEST_F(StoredFiles, SavedTariffsRewriteHandWrittenValuesAndKeepTheRest) {
    directory.write_file("tariffs.ini", testing::fixture_text("core/example_tariffs.ini"));
    load_tariffs(state);
    state.files.decimal_separator = '.';
    ASSERT_TRUE(change_main_tariff(state, state.main_tariff.values));
    EXPECT_EQ(stored("tariffs.ini", "localphone", "tariff"), "0.5");
    EXPECT_EQ(stored("tariffs.ini", "tariffs_work", "8"), "12.5");
    EXPECT_EQ(stored("tariffs.ini", "phones", "2"), "7654321");
    EXPECT_EQ(stored("tariffs.ini", "holidays", "3"), "9.5");

    const MeterState reloaded = reloaded_tariffs();
    EXPECT_EQ(reloaded.main_tariff.values.tariffs_work, state.main_tariff.values.tariffs_work);
    EXPECT_EQ(reloaded.main_tariff.values.tariffs_holiday,
              state.main_tariff.values.tariffs_holiday);
    EXPECT_EQ(reloaded.phones, state.phones);
    EXPECT_EQ(reloaded.calendar.holidays, state.calendar.holidays);
}

TEST_F(StoredFiles, TariffsWithoutTheNewerSectionsLoadNoneAndSaveNone) {
    const std::string example = testing::fixture_text("core/example_tariffs.ini");
    directory.write_file("tariffs.ini", example);
    load_tariffs(state);
    EXPECT_EQ(state.main_tariff.values.call_fee, 0);
    EXPECT_EQ(state.main_tariff.values.call_minimum, 0);
    EXPECT_TRUE(state.calendar.days_off.empty());
    EXPECT_TRUE(state.calendar.work_days.empty());
    EXPECT_TRUE(state.number_tariffs.empty());
    ASSERT_TRUE(change_main_tariff(state, state.main_tariff.values));
    EXPECT_EQ(directory.read_file("tariffs.ini").find("per_call"), std::string::npos);

    state.main_tariff.values.call_fee = 2.5f;
    ASSERT_TRUE(change_main_tariff(state, state.main_tariff.values));
    EXPECT_EQ(stored("tariffs.ini", "per_call", "fee"), "2,5");
    EXPECT_EQ(stored("tariffs.ini", "per_call", "minimum"), "0");
    // A fee taken back to 0 is written, not left at its old value.
    state.main_tariff.values.call_fee = 0;
    ASSERT_TRUE(change_main_tariff(state, state.main_tariff.values));
    EXPECT_EQ(stored("tariffs.ini", "per_call", "fee"), "0");
}

TEST_F(StoredFiles, DatedDaysHaveTheirOwnSections) {
    // By the holiday rule of the every-year list, 8.3.2027 would read as 8 March of every
    // year, so dated days never go there; one written there by hand marks no day.
    directory.write_file("tariffs.ini",
                         "[holidays]\r\ni=2\r\n1=7.1\r\n2=8.3.2027\r\n"
                         "[days_off]\r\ni=3\r\n1=8.3.2027\r\n2=08.03.2028\r\n3=8.3\r\n"
                         "[work_days]\r\ni=1\r\n1=27.2.2027\r\n");
    load_tariffs(state);
    const std::vector<storage::DayMonth> holidays = {{7, 1}, {}};
    EXPECT_EQ(state.calendar.holidays, holidays);
    const std::vector<storage::DatedDay> days_off = {{8, 3, 2027}, {8, 3, 2028}, {}};
    EXPECT_EQ(state.calendar.days_off, days_off);
    const std::vector<storage::DatedDay> work_days = {{27, 2, 2027}};
    EXPECT_EQ(state.calendar.work_days, work_days);
}

TEST_F(StoredFiles, NewerSectionsRoundTripAndKeepEveryOtherLine) {
    const std::string hand_written = testing::fixture_text("core/example_tariffs.ini") +
                                     "; a note of the user's\r\n[elsewhere]\r\nkey=value\r\n";
    directory.write_file("tariffs.ini", hand_written);
    load_tariffs(state);
    const DatedTexts dated = {{"8.3.2027", "05.11.2027", "next Friday"}, {"6.11.2027"}};
    NumberTariff own;
    own.number = "123-45-67";
    own.digits = "1234567";
    own.tariff.values = {0.5f, 10, 1.5f, 7, {}, {}};
    own.tariff.values.tariffs_work.fill(2);
    own.tariff.values.tariffs_holiday.fill(1.25f);
    own.tariff.values.tariffs_holiday[23] = 0.75f;
    ASSERT_TRUE(change_dated_days_and_own_tariffs(state, dated, {own}));
    const std::vector<storage::DatedDay> days_off = {{8, 3, 2027}, {5, 11, 2027}, {}};
    EXPECT_EQ(state.calendar.days_off, days_off);

    // New sections go after everything the file held, which stays byte for byte.
    const std::string text = directory.read_file("tariffs.ini");
    EXPECT_EQ(text.substr(0, hand_written.size()), hand_written);
    // Every entry as it was given, one the rule cannot read too.
    EXPECT_EQ(stored("tariffs.ini", "days_off", "2"), "05.11.2027");
    EXPECT_EQ(stored("tariffs.ini", "days_off", "3"), "next Friday");
    EXPECT_EQ(stored("tariffs.ini", "tariff_1", "fee"), "1,5");
    EXPECT_EQ(stored("tariffs.ini", "tariff_1_holiday", "23"), "0,75");

    const MeterState reloaded = reloaded_tariffs();
    EXPECT_EQ(reloaded.calendar.days_off, state.calendar.days_off);
    EXPECT_EQ(reloaded.calendar.work_days, state.calendar.work_days);
    EXPECT_EQ(load_dated_texts(reloaded.files).days_off, dated.days_off);
    ASSERT_EQ(reloaded.number_tariffs.size(), 1u);
    const NumberTariff& back = reloaded.number_tariffs[0];
    EXPECT_EQ(back.number, "123-45-67");
    EXPECT_EQ(back.digits, "1234567");
    EXPECT_EQ(back.tariff.values.localphone_tariff, 0.5f);
    EXPECT_EQ(back.tariff.values.percent, 10);
    EXPECT_EQ(back.tariff.values.call_fee, 1.5f);
    EXPECT_EQ(back.tariff.values.call_minimum, 7);
    EXPECT_EQ(back.tariff.values.tariffs_work, own.tariff.values.tariffs_work);
    EXPECT_EQ(back.tariff.values.tariffs_holiday, own.tariff.values.tariffs_holiday);

    // A shorter list is read to its new count; what lay beyond stays unread.
    const DatedTexts shorter = {{"1.5.2027"}, {}};
    ASSERT_TRUE(change_dated_days_and_own_tariffs(state, shorter, {}));
    const MeterState shortened = reloaded_tariffs();
    EXPECT_EQ(shortened.calendar.days_off, state.calendar.days_off);
    EXPECT_TRUE(shortened.number_tariffs.empty());
    EXPECT_EQ(shortened.phones, state.phones);
    EXPECT_EQ(shortened.calendar.holidays, state.calendar.holidays);
}

// A change tariffs.ini refuses to take is in force nowhere: not in the file, not in the state.
struct RefusedChange {
    const char* name;
    bool (*change)(MeterState& state);
};

class RefusedChanges : public ::testing::TestWithParam<RefusedChange> {};

TEST_P(RefusedChanges, LeaveTheStateAsItWas) {
    TemporaryDirectory directory;
    // A folder in the file's place is never written.
    ASSERT_TRUE(std::filesystem::create_directory(directory.file("tariffs.ini")));
    MeterState state;
    state.files = {directory.path(), ','};
    state.main_tariff.values.tariffs_work.fill(2);
    state.main_tariff.values.percent = 10;
    recompute_rates(state);
    state.phones = {"5551234"};
    state.calendar = {{{7, 1}}, {{8, 3, 2027}}, {{6, 11, 2027}}};
    state.number_tariffs.push_back({"5551234", "5551234", state.main_tariff});
    state.tariff_notices.push_back({2, "777", TariffFault::no_hour_tables});
    const MeterState before = state;

    EXPECT_FALSE(GetParam().change(state));
    EXPECT_EQ(state.main_tariff, before.main_tariff);
    EXPECT_EQ(state.phones, before.phones);
    EXPECT_EQ(state.calendar, before.calendar);
    EXPECT_EQ(state.number_tariffs, before.number_tariffs);
    EXPECT_EQ(state.tariff_notices, before.tariff_notices);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedChanges,
    ::testing::Values(
        RefusedChange{"MainTariff",
                      [](MeterState& state) {
                          TariffValues values;
                          values.percent = 20;
                          return change_main_tariff(state, values);
                      }},
        RefusedChange{"HandLists",
                      [](MeterState& state) {
                          return change_hand_lists(state, {{"123"}, {"8.3"}});
                      }},
        RefusedChange{"DatedDays",
                      [](MeterState& state) {
                          return change_dated_days(state, {{"1.5.2027"}, {}});
                      }},
        RefusedChange{"DatedDaysAndOwnTariffs",
                      [](MeterState& state) {
                          return change_dated_days_and_own_tariffs(state, {{}, {"2.5.2027"}}, {});
                      }}),
    testing::CaseName());

}  // namespace
}  // namespace movira::core
