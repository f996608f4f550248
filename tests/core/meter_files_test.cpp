#include "core/meter_files.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/meter_start.h"
#include "core/tariff_calendar.h"
#include "case_name.h"
#include "fixture_file.h"
#include "simulated_clock.h"
#include "storage/profile_file.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::TemporaryDirectory;

// The stored counters, compared as one.
struct Counters {
    float today;
    float month;
    int day;
    int month_number;
    int year;
    friend bool operator==(const Counters&, const Counters&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Counters& c) {
        return out << c.today << " / " << c.month << " at " << c.day << "." << c.month_number
                   << "." << c.year;
    }
};

Counters counters_of(const MeterState& state) {
    return {state.sum_today, state.sum_month, state.saved_day, state.saved_month,
            state.saved_year};
}

class MeterFiles : public ::testing::Test {
protected:
    MeterFiles() { state.app_dir = directory.path(); }

    std::string stored(const char* file, const char* section, const char* key) const {
        return storage::read_profile_string(directory.path(), file, section, key, "<absent>");
    }

    TemporaryDirectory directory;
    MeterState state;
};

TEST_F(MeterFiles, FirstStartWithoutFilesGivesZerosAndEmptyLists) {
    state.phones = {"1"};
    state.holidays = {{1, 1}};
    load_counters(state);
    load_tariffs(state);
    recompute_rates(state);
    EXPECT_EQ(state.sum_today, 0);
    EXPECT_EQ(state.sum_month, 0);
    EXPECT_EQ(state.saved_day, 0);
    EXPECT_EQ(state.saved_month, 0);
    EXPECT_EQ(state.saved_year, 0);
    EXPECT_EQ(state.localphone_tariff, 0);
    EXPECT_EQ(state.percent, 0);
    EXPECT_EQ(state.rates_work, HourTable{});
    EXPECT_EQ(state.rates_holiday, HourTable{});
    EXPECT_TRUE(state.phones.empty());
    EXPECT_TRUE(state.holidays.empty());
}

TEST_F(MeterFiles, StartTakesAwayWhatACrashedWriteLeftAndReadsTheFiles) {
    directory.write_file("config.ini", "[summa]\r\nsumma_2=7\r\n");
    for (const char* leftover : {"config.ini.tmp.a1B2c3", "tariffs.ini.tmp.Zz9900", "archive.ini.tmp"})
        directory.write_file(leftover, "[summa]\r\nsumma_2=1\r\n");
    directory.write_file("notes.txt.tmp.a1B2c3", "kept");
    start_meter(state, directory.path());
    EXPECT_TRUE(state.was_offline);
    EXPECT_EQ(state.sum_today, 7);
    EXPECT_EQ(directory.read_file("config.ini.tmp.a1B2c3"), "");
    EXPECT_EQ(directory.read_file("tariffs.ini.tmp.Zz9900"), "");
    EXPECT_EQ(directory.read_file("archive.ini.tmp"), "");
    EXPECT_EQ(directory.read_file("notes.txt.tmp.a1B2c3"), "kept");
}

TEST_F(MeterFiles, ExampleTariffsLoadExactly) {
    directory.write_file("tariffs.ini", testing::fixture_text("core/example_tariffs.ini"));
    load_tariffs(state);
    recompute_rates(state);

    HourTable work;
    work.fill(6);
    std::fill(work.begin() + 8, work.begin() + 20, 12.5f);
    HourTable holiday;
    holiday.fill(6);
    EXPECT_EQ(state.tariffs_work, work);
    EXPECT_EQ(state.tariffs_holiday, holiday);
    EXPECT_EQ(state.localphone_tariff, 0.5f);
    EXPECT_EQ(state.percent, 10);
    EXPECT_EQ(state.phones, (std::vector<std::string>{"1234567", "7654321"}));
    EXPECT_EQ(state.holidays, (std::vector<storage::DayMonth>{{1, 1}, {7, 1}, {9, 5}}));
    // 12.5 + 1.25 + 0.5 at 9:00 on Monday 8 March 2004.
    EXPECT_EQ(rate_now(state, local_time(2004, 3, 8, 9)), 14.25f);
    EXPECT_EQ(rate_now(state, local_time(2004, 3, 8, 20)), 7.1f);
}

TEST_F(MeterFiles, BilledNumbersKeepEveryDigit) {
    directory.write_file("tariffs.ini",
                         "[phones]\ni=5\n1=0123456\n2=123-45-67\n3=12 34 567\n4=no digits\n");
    load_tariffs(state);
    // Key 5 is missing: its entry is empty and so matches no dialled number.
    EXPECT_EQ(state.phones,
              (std::vector<std::string>{"0123456", "1234567", "1234567", "", ""}));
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
    directory.write_file("tariffs.ini", "[phones]\ni=" + count + "\n[holidays]\ni=" + count +
                                            "\n1=7.1\n");
    MeterState state;
    state.app_dir = directory.path();
    load_tariffs(state);
    EXPECT_EQ(state.phones.size(), GetParam().count);
    EXPECT_EQ(state.holidays.size(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListCount,
                         ::testing::Values(CountCase{"Negative", "-3", 0},
                                           CountCase{"Empty", "", 0},
                                           CountCase{"FractionRoundsUp", "2.6", 3},
                                           CountCase{"HalfGoesToEven", "2.5", 2},
                                           CountCase{"TooLarge", "99999999999", 10000}),
                         testing::CaseName());

TEST_F(MeterFiles, CountersSaveTheDateTheAmountsBelongTo) {
    // Saved on the way out just after midnight, before any charge of the new day.
    state.sum_today = 12.5f;
    state.sum_month = 340.75f;
    state.saved_day = 5;
    state.saved_month = 3;
    state.saved_year = 2004;
    save_counters(state, ',');
    EXPECT_EQ(stored("config.ini", "summa", "summa_2"), "12,5");
    EXPECT_EQ(stored("config.ini", "summa", "summa_3"), "340,75");
    EXPECT_EQ(stored("config.ini", "calendar", "day"), "5");
    EXPECT_EQ(stored("config.ini", "calendar", "month"), "3");
    EXPECT_EQ(stored("config.ini", "calendar", "year"), "2004");

    MeterState loaded;
    loaded.app_dir = directory.path();
    load_counters(loaded);
    EXPECT_EQ(counters_of(loaded), (Counters{12.5f, 340.75f, 5, 3, 2004}));
}

TEST_F(MeterFiles, CountersWithoutYearStillLoad) {
    directory.write_file("config.ini",
                         "[summa]\r\nsumma_2=12,5\r\nsumma_3=340.75\r\n[calendar]\r\nday=5\r\n"
                         "month=3\r\n");
    load_counters(state);
    EXPECT_EQ(counters_of(state), (Counters{12.5f, 340.75f, 5, 3, 0}));
}

TEST_F(MeterFiles, ArchiveEntryIsUnderTheClocksDate) {
    state.sum_today = 12.5f;
    state.saved_day = 31;  // the saved date plays no part in the key
    write_archive_entry(state, local_time(2005, 1, 1, 0, 0, 30), ',');
    EXPECT_EQ(stored("archive.ini", "archive", "1_1_2005"), "12,5");
    EXPECT_EQ(archive_key(25, 12, 2004), "25_12_2004");
}

TEST_F(MeterFiles, SavedTariffsCreateTheFileInWriteOrder) {
    state.localphone_tariff = 0.5f;
    state.percent = 10;
    for (std::size_t hour = 0; hour < 24; ++hour) {
        state.tariffs_work[hour] = static_cast<float>(hour) + 0.5f;
        state.tariffs_holiday[hour] = 6;
    }
    save_tariffs(state, ',');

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

TEST_F(MeterFiles, SavedTariffsRewriteHandWrittenValuesAndKeepTheRest) {
    directory.write_file("tariffs.ini", testing::fixture_text("core/example_tariffs.ini"));
    load_tariffs(state);
    save_tariffs(state, '.');
    EXPECT_EQ(stored("tariffs.ini", "localphone", "tariff"), "0.5");
    EXPECT_EQ(stored("tariffs.ini", "tariffs_work", "8"), "12.5");
    EXPECT_EQ(stored("tariffs.ini", "phones", "2"), "7654321");
    EXPECT_EQ(stored("tariffs.ini", "holidays", "3"), "9.5");

    MeterState reloaded;
    reloaded.app_dir = directory.path();
    load_tariffs(reloaded);
    EXPECT_EQ(reloaded.tariffs_work, state.tariffs_work);
    EXPECT_EQ(reloaded.tariffs_holiday, state.tariffs_holiday);
    EXPECT_EQ(reloaded.phones, state.phones);
    EXPECT_EQ(reloaded.holidays, state.holidays);
}

}  // namespace
}  // namespace movira::core
