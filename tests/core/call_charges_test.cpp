#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "fixture_file.h"
#include "meter_rig.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::MeterRig;

// The hourly tariffs (work rates h + 0.5, day-off rates 100 + h) with the extra sections.
std::unique_ptr<MeterRig> rig_with(const platform::LocalTime& start, const std::string& extra) {
    auto rig = std::make_unique<MeterRig>(start);
    rig->directory.write_file("tariffs.ini",
                              testing::fixture_text("core/hourly_tariffs.ini") + extra);
    rig->load_files();
    rig->connections.add_entry("Provider", "1234567");
    rig->connections.add_entry("Second", "7654321");
    return rig;
}

std::string per_call(const char* fee, const char* minimum) {
    return std::string("[per_call]\r\nfee=") + fee + "\r\nminimum=" + minimum + "\r\n";
}

// A call seen by the watch for the given seconds, then one tick that sees it gone.
void call(MeterRig& rig, const char* entry, int seconds) {
    rig.connections.connect(entry);
    rig.advance_seconds(seconds);
    rig.connections.drop(entry);
    rig.advance_seconds(1);
}

struct CallCase {
    const char* name;
    platform::LocalTime start;  // a second before the first watch tick
    const char* fee;
    const char* minimum;
    int seconds;
    float connection;  // the call's whole amount
    float today;       // the day amount of the day the call ends
};

class CallCharges : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallCharges, FeeWithTheFirstMinuteAndTheRestOfTheMinimumAtTheEnd) {
    const CallCase& c = GetParam();
    auto rig = rig_with(c.start, per_call(c.fee, c.minimum));
    call(*rig, "Provider", c.seconds);
    rig->advance_seconds(120);  // nothing more once the call has ended
    EXPECT_EQ(rig->state.counters.sum_connection, c.connection);
    EXPECT_EQ(rig->state.counters.sum_today, c.today);
    EXPECT_EQ(rig->view.shown_connection, c.connection);
    EXPECT_EQ(rig->stored_amount("config.ini", "summa", "summa_2"), c.today);
}

// Wednesday 10 March 2004 at 10:00 costs 10.5 a minute, at 11:00 11.5, at 23:00 23.5;
// Thursday 11 March at 0:00 costs 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallCharges,
    ::testing::Values(CallCase{"NoFeeNoMinimum", local_time(2004, 3, 10, 10), "0", "0", 90, 21, 21},
                      CallCase{"FeeOnceForThreeMinutes", local_time(2004, 3, 10, 10), "2", "0", 150,
                               33.5f, 33.5f},
                      CallCase{"ShortCallChargedUpToTheMinimum", local_time(2004, 3, 10, 10), "0",
                               "30", 30, 30, 30},
                      CallCase{"FeeCountsTowardsTheMinimum", local_time(2004, 3, 10, 10), "2", "30",
                               30, 30, 30},
                      CallCase{"CallAboveTheMinimumPaysItsMinutes", local_time(2004, 3, 10, 10),
                               "1", "20", 150, 32.5f, 32.5f},
                      CallCase{"CallAcrossAChangeOfRate", local_time(2004, 3, 10, 10, 59, 29), "0",
                               "25", 90, 25, 25},
                      // The first minute belongs to Wednesday; the rest of the minimum to Thursday,
                      // the day the call ends, which it opens.
                      CallCase{"CallAcrossMidnight", local_time(2004, 3, 10, 23, 59, 29), "1", "30",
                               40, 30, 5.5f}),
    testing::CaseName());

TEST(CallCharges, RestOfTheMinimumGoesToTheArchiveOfTheDayTheCallEnds) {
    auto rig = rig_with(local_time(2004, 3, 10, 23, 59, 29), per_call("1", "30"));
    call(*rig, "Provider", 40);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), 24.5f);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "11_3_2004"), 5.5f);
    EXPECT_EQ(rig->state.counters.sum_month, 30);
    EXPECT_EQ(rig->stored("config.ini", "calendar", "day"), "11");
}

TEST(CallCharges, MinimumInForceWhenTheCallEndsIsTheOneCharged) {
    auto rig = rig_with(local_time(2004, 3, 10, 10), per_call("0", "5"));
    rig->connections.connect("Provider");
    rig->advance_seconds(30);
    // The settings window's "ОК" during the call.
    rig->state.main_tariff.values.call_minimum = 50;
    recompute_rates(rig->state);
    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    EXPECT_EQ(rig->state.counters.sum_connection, 50);
}

TEST(CallCharges, CallStillUpChargesNoMinimumYet) {
    // The program may end here: the call has not ended, so no minimum is charged, and a
    // restart that finds the link up meters it as a new call.
    auto rig = rig_with(local_time(2004, 3, 10, 10), per_call("0", "30"));
    rig->connections.connect("Provider");
    rig->advance_seconds(30);
    EXPECT_EQ(rig->state.counters.sum_today, 10.5f);
    EXPECT_EQ(rig->stored_amount("config.ini", "summa", "summa_2"), 10.5f);
}

TEST(CallCharges, IdleTicksChargeNoMinimum) {
    auto rig = rig_with(local_time(2004, 3, 10, 10), per_call("2", "30"));
    rig->advance_seconds(120);
    EXPECT_EQ(rig->state.counters.sum_today, 0);
    EXPECT_EQ(rig->directory.read_file("config.ini"), "");
}

// 1234567 has its own tariff: 2 a minute on work days, 3 on days off, fee 1, minimum 10;
// 7654321 goes by the main tariff.
std::string own_tariff_of_provider() {
    std::string text =
        "[phone_tariffs]\r\ni=1\r\n1=123-45-67\r\n"
        "[tariff_1]\r\nfee=1\r\nminimum=10\r\n[tariff_1_work]\r\n";
    for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=2\r\n";
    text += "[tariff_1_holiday]\r\n";
    for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=3\r\n";
    return text;
}

struct OwnTariffCase {
    const char* name;
    std::vector<const char*> connections;  // in list order
    int seconds;
    float connection;
};

class OwnTariff : public ::testing::TestWithParam<OwnTariffCase> {};

TEST_P(OwnTariff, FirstBilledLinkIsChargedAtItsNumbersRate) {
    const OwnTariffCase& c = GetParam();
    auto rig = rig_with(local_time(2004, 3, 10, 10), own_tariff_of_provider());
    for (const char* entry : c.connections) rig->connections.connect(entry);
    rig->advance_seconds(c.seconds);
    EXPECT_EQ(rig->state.counters.sum_connection, c.connection);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnTariff,
    ::testing::Values(OwnTariffCase{"OwnTariff", {"Provider"}, 90, 1 + 2 + 2},
                      OwnTariffCase{"MainTariff", {"Second"}, 90, 10.5f + 10.5f},
                      OwnTariffCase{"OwnFirstInTheList", {"Provider", "Second"}, 90, 5},
                      OwnTariffCase{"MainFirstInTheList", {"Second", "Provider"}, 90, 21}),
    testing::CaseName());

TEST(OwnTariff, LinkLeftUpGoesOnAtItsOwnRateWithoutANewFee) {
    auto rig = rig_with(local_time(2004, 3, 10, 10), own_tariff_of_provider());
    rig->connections.connect("Provider");
    rig->connections.connect("Second");
    rig->advance_seconds(30);
    rig->connections.drop("Provider");
    rig->advance_seconds(60);
    EXPECT_EQ(rig->state.counters.sum_connection, 1 + 2 + 10.5f);
    EXPECT_EQ(rig->meter.charged_number(), "7654321");
}

TEST(OwnTariff, OwnMinimumAndDayOffTable) {
    // Monday 8 March 2004 is a listed holiday.
    auto rig = rig_with(local_time(2004, 3, 8, 10), own_tariff_of_provider());
    call(*rig, "Provider", 70);
    EXPECT_EQ(rig->state.counters.sum_connection, 10);  // 1 + 3 + 3, then the rest of 10
    call(*rig, "Second", 30);
    EXPECT_EQ(rig->state.counters.sum_connection, 110);  // the main tariff has no minimum
    EXPECT_EQ(rig->state.counters.sum_today, 120);
}

TEST(OwnTariff, GivenDuringACallPricesTheNextMinute) {
    auto rig = rig_with(local_time(2004, 3, 10, 10), "");
    rig->connections.connect("Provider");
    rig->advance_seconds(30);
    NumberTariff own;
    own.number = own.digits = "1234567";
    own.tariff.values.tariffs_work.fill(2);
    own.tariff.values.call_fee = 100;  // the call has begun: no fee any more
    ASSERT_TRUE(change_dated_days_and_own_tariffs(rig->state, {}, {own}));
    rig->advance_seconds(31);
    EXPECT_EQ(rig->state.counters.sum_connection, 10.5f + 2);
}

std::string hours(const char* section, const char* rate) {
    std::string text = std::string("[") + section + "]\r\n";
    for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=" + rate + "\r\n";
    return text;
}

const std::string provider_listed = "[phone_tariffs]\r\ni=1\r\n1=123-45-67\r\n";

struct FaultCase {
    const char* name;
    std::string extra;  // tariffs.ini beyond the hourly tariffs
    float connection;   // 90 s of Provider on a Wednesday at 10: main tariff 10.5 a minute
    std::vector<TariffNotice> notices;
};

class TariffFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TariffFaults, ATariffThatNamesNothingIsRefusedAndEachFaultIsSaidOnce) {
    const FaultCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    auto rig = rig_with(local_time(2004, 3, 10, 10), c.extra);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rig->state.tariff_notices, c.notices);
    EXPECT_EQ(static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n')),
              c.notices.size())
        << said;
    call(*rig, "Provider", 90);
    EXPECT_EQ(rig->state.counters.sum_connection, c.connection);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TariffFaults,
    ::testing::Values(
        FaultCase{
            "NothingOfItsOwn", provider_listed, 21, {{1, "123-45-67", TariffFault::nothing_named}}},
        FaultCase{"ValuesWithoutHourTables",
                  provider_listed + "[tariff_1]\r\nfee=1\r\n",
                  21,
                  {{1, "123-45-67", TariffFault::no_hour_tables}}},
        FaultCase{"NoDayOffHours",
                  provider_listed + hours("tariff_1_work", "2"),
                  21,
                  {{1, "123-45-67", TariffFault::no_holiday_hours}}},
        FaultCase{"NoWorkDayHours",
                  provider_listed + hours("tariff_1_holiday", "3"),
                  21,
                  {{1, "123-45-67", TariffFault::no_work_hours}}},
        // Free on purpose: every hour written as 0.
        FaultCase{"HoursAtZeroWithoutValues",
                  provider_listed + hours("tariff_1_work", "0") + hours("tariff_1_holiday", "0"),
                  0,
                  {}},
        FaultCase{"NegativeFee",
                  provider_listed + "[tariff_1]\r\nfee=-5\r\nminimum=3\r\n" +
                      hours("tariff_1_work", "2") + hours("tariff_1_holiday", "3"),
                  4,
                  {{1, "123-45-67", TariffFault::negative_fee}}},
        FaultCase{"NegativeMinimumOfTheSecond",
                  "[phone_tariffs]\r\ni=2\r\n1=7654321\r\n2=1234567\r\n" +
                      hours("tariff_1_work", "1") + hours("tariff_1_holiday", "1") +
                      "[tariff_2]\r\nfee=1\r\nminimum=-10\r\n" + hours("tariff_2_work", "2") +
                      hours("tariff_2_holiday", "3"),
                  5,
                  {{2, "1234567", TariffFault::negative_minimum}}},
        FaultCase{"MainTariffNegativeFeeAndMinimum",
                  per_call("-3", "-1"),
                  21,
                  {{0, "", TariffFault::negative_fee}, {0, "", TariffFault::negative_minimum}}}),
    testing::CaseName());

TEST(DatedDays, CallAcrossMidnightFromADatedDayOffIntoAWorkingSaturday) {
    // Friday 5 November 2027 is made a day off, Saturday 6 November a working day.
    auto rig = rig_with(local_time(2027, 11, 5, 23, 59, 29),
                        "[days_off]\r\ni=1\r\n1=5.11.2027\r\n"
                        "[work_days]\r\ni=1\r\n1=6.11.2027\r\n");
    call(*rig, "Provider", 70);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "5_11_2027"), 123);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "6_11_2027"), 0.5f);
}

}  // namespace
}  // namespace movira::core
