#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/call_log.h"
#include "core/meter_files.h"
#include "core/meter_start.h"
#include "fixture_file.h"
#include "meter_rig.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::MeterRig;

std::string steps_section(int first_step, int step) {
    return "[per_call]\r\nfirst_step=" + std::to_string(first_step) +
           "\r\nstep=" + std::to_string(step) + "\r\n";
}

// Every hour of every day at 1.2 a minute; the number 1234567 billed.
std::string flat_tariffs(const std::string& extra) {
    std::string text = "[phones]\r\ni=1\r\n1=1234567\r\n";
    for (const char* section : {"[tariffs_work]\r\n", "[tariffs_holiday]\r\n"}) {
        text += section;
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=1,2\r\n";
    }
    return text + extra;
}

std::unique_ptr<MeterRig> rig_with(const std::string& tariffs,
                                   const platform::LocalTime& start = local_time(2004, 3, 10, 10)) {
    auto rig = std::make_unique<MeterRig>(start);
    rig->directory.write_file("tariffs.ini", tariffs);
    rig->load_files();
    rig->connections.add_entry("Provider", "1234567");
    rig->connections.add_entry("Second", "7654321");
    return rig;
}

// A call that lasts the given seconds: up at one tick, seen gone that many ticks later.
void call(MeterRig& rig, const char* entry, int seconds) {
    rig.connections.connect(entry);
    rig.advance_seconds(seconds);
    rig.connections.drop(entry);
    rig.advance_seconds(1);
}

long long steps_of(int seconds, int first_step, int step) {
    return 1 + (std::max(0, seconds - first_step) + step - 1) / step;
}

double flat_charge(int seconds, int first_step, int step) {
    return 1.2 * first_step / 60 + 1.2 * step / 60 * (steps_of(seconds, first_step, step) - 1);
}

struct Scheme {
    int first_step;
    int step;
};

class StepTable : public ::testing::TestWithParam<Scheme> {};

TEST_P(StepTable, EachBegunStepIsChargedAndTheLogRoundsItsMinutesUp) {
    const Scheme scheme = GetParam();
    for (const int seconds : {1, 29, 30, 31, 59, 60, 61, 3599, 3600}) {
        SCOPED_TRACE(seconds);
        auto rig = rig_with(flat_tariffs(steps_section(scheme.first_step, scheme.step)));
        call(*rig, "Provider", seconds);
        rig->advance_seconds(120);  // nothing more once it has ended
        const double expected = flat_charge(seconds, scheme.first_step, scheme.step);
        EXPECT_NEAR(rig->state.counters.sum_connection, expected, 1e-4 * expected);
        EXPECT_NEAR(rig->stored_amount("config.ini", "summa", "summa_2"), expected,
                    1e-4 * expected + 0.005);
        const std::vector<CallRecord> calls = read_calls(rig->state.files);
        ASSERT_EQ(calls.size(), 1u);
        const long long charged =
            scheme.first_step +
            scheme.step * (steps_of(seconds, scheme.first_step, scheme.step) - 1);
        EXPECT_EQ(calls[0].minutes, (charged + 59) / 60);
        EXPECT_EQ(calls[0].seconds, charged);
    }
}

TEST(CallSteps, ALogBegunWithSixColumnsGoesOnWithSix) {
    auto rig = rig_with(flat_tariffs(steps_section(30, 6)));
    const std::string old_log =
        "start,end,link,number,minutes,amount\n"
        "2004-03-09T10:00:01,2004-03-09T10:01:01,Provider,1234567,2,2.40\n";
    rig->directory.write_file("calls.csv", old_log);
    call(*rig, "Provider", 47);
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              old_log + "2004-03-10T10:00:01,2004-03-10T10:00:48,Provider,1234567,1,0.96\n");
    const std::vector<CallRecord> calls = read_calls(rig->state.files);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].seconds, 120);
    EXPECT_EQ(calls[1].seconds, 60);
}

TEST(CallSteps, ALogBegunWithSevenColumnsGoesOnWithSevenAndNineAreReadBack) {
    auto rig = rig_with(flat_tariffs(steps_section(30, 6)));
    const std::string old_log = std::string(seven_column_header) +
                                "2004-03-09T10:00:01,2004-03-09T10:01:01,Provider,1234567,2,2.40,"
                                "120\n";
    rig->directory.write_file("calls.csv", old_log);
    call(*rig, "Provider", 47);
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              old_log + "2004-03-10T10:00:01,2004-03-10T10:00:48,Provider,1234567,1,0.96,48\n");
    // A line of nine columns, traffic counted or not, beside a torn count that is passed over.
    rig->directory.write_file(
        "calls.csv", std::string(calls_header) +
                         "2004-03-09T10:00:01,2004-03-09T10:01:01,Provider,1,2,2.40,120,300,100\n"
                         "2004-03-09T11:00:01,2004-03-09T11:01:01,Provider,1,2,2.40,120,,\n"
                         "2004-03-09T12:00:01,2004-03-09T12:01:01,Provider,1,2,2.40,120,3x,1\n");
    const std::vector<CallRecord> calls = read_calls(rig->state.files);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].in_kib, 300u);
    EXPECT_EQ(calls[0].out_kib, 100u);
    EXPECT_EQ(calls[1].in_kib + calls[1].out_kib, 0u);
}

TEST(CallSteps, ACallKilledMidwayKeepsItsChargedSecondsInTheLog) {
    auto rig = rig_with(flat_tariffs(steps_section(30, 15)));
    rig->connections.connect("Provider");
    rig->advance_seconds(50);  // steps at 0, 30 and 45
    rig->restart();
    const std::vector<CallRecord> calls = read_calls(rig->state.files);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].seconds, 60);
    EXPECT_EQ(calls[0].minutes, 1);
}

INSTANTIATE_TEST_SUITE_P(Schemes, StepTable,
                         ::testing::Values(Scheme{60, 60}, Scheme{1, 1}, Scheme{60, 1},
                                           Scheme{30, 6}, Scheme{20, 20}, Scheme{30, 15}),
                         [](const ::testing::TestParamInfo<Scheme>& scheme) {
                             return "First" + std::to_string(scheme.param.first_step) + "Then" +
                                    std::to_string(scheme.param.step);
                         });

TEST(CallSteps, TheWorkedExampleCostsNinetySixKopecks) {
    auto rig = rig_with(flat_tariffs(steps_section(30, 6)));
    call(*rig, "Provider", 47);
    EXPECT_FLOAT_EQ(rig->state.counters.sum_connection, 0.96f);
}

struct PricedCase {
    const char* name;
    const char* extra;  // [per_call] keys
    int seconds;
    float connection;
};

class PricedSteps : public ::testing::TestWithParam<PricedCase> {};

TEST_P(PricedSteps, FeeRidesOnTheFirstStepAndTheMinimumTopsUpAtTheEnd) {
    const PricedCase& c = GetParam();
    auto rig = rig_with(flat_tariffs(std::string("[per_call]\r\n") + c.extra));
    call(*rig, "Provider", c.seconds);
    // Forty-seven single steps add up in floats: a few units in the last place apart.
    EXPECT_NEAR(rig->state.counters.sum_connection, c.connection, 1e-5);
    EXPECT_NEAR(rig->stored_amount("config.ini", "summa", "summa_2"), c.connection, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PricedSteps,
    ::testing::Values(PricedCase{"FeeWithSteps", "first_step=30\r\nstep=6\r\nfee=2\r\n", 47, 2.96f},
                      PricedCase{"MinimumAboveTheSteps",
                                 "first_step=30\r\nstep=6\r\nfee=2\r\nminimum=5\r\n", 47, 5},
                      PricedCase{"StepsAboveTheMinimum",
                                 "first_step=1\r\nstep=1\r\nminimum=0,5\r\n", 47, 0.94f}),
    testing::CaseName());

// The hourly tariffs: work hours at h + 0.5 a minute, days off at 100 + h.
TEST(CallSteps, EachStepAtTheRateOfItsOwnStart) {
    // 10:59:30 at 10.5 for 30 s, then 11:00:00 and 11:00:15 at 11.5 for 15 s each.
    auto rig = rig_with(testing::fixture_text("core/hourly_tariffs.ini") + steps_section(30, 15),
                        local_time(2004, 3, 10, 10, 59, 29));
    call(*rig, "Provider", 60);
    EXPECT_FLOAT_EQ(rig->state.counters.sum_connection, 5.25f + 2 * 2.875f);
}

TEST(CallSteps, AStepAfterMidnightGoesToTheDayOffAndItsDate) {
    // Friday 12 March 2004 23:59:30 at 23.5 for 30 s; Saturday 0:00:00 and 0:00:15 at 100.
    auto rig = rig_with(testing::fixture_text("core/hourly_tariffs.ini") + steps_section(30, 15),
                        local_time(2004, 3, 12, 23, 59, 29));
    call(*rig, "Provider", 60);
    EXPECT_FLOAT_EQ(rig->state.counters.sum_connection, 11.75f + 50);
    EXPECT_FLOAT_EQ(rig->stored_amount("archive.ini", "archive", "12_3_2004"), 11.75f);
    EXPECT_FLOAT_EQ(rig->stored_amount("archive.ini", "archive", "13_3_2004"), 50);
    EXPECT_FLOAT_EQ(rig->state.counters.sum_today, 50);
}

TEST(CallSteps, ShortStepsAcrossMidnightKeepEachDateApart) {
    // 1.2 a minute by seconds: 0.02 a second, 30 before midnight and 30 after.
    auto rig = rig_with(flat_tariffs(steps_section(1, 1)), local_time(2004, 3, 12, 23, 59, 29));
    call(*rig, "Provider", 60);
    EXPECT_NEAR(rig->stored_amount("archive.ini", "archive", "12_3_2004"), 0.6, 1e-4);
    EXPECT_NEAR(rig->stored_amount("archive.ini", "archive", "13_3_2004"), 0.6, 1e-4);
}

TEST(CallSteps, ANumbersOwnSchemeBesideTheMainOne) {
    std::string own =
        "[phones]\r\ni=2\r\n1=1234567\r\n2=7654321\r\n[phone_tariffs]\r\ni=1\r\n"
        "1=7654321\r\n[tariff_1]\r\nfirst_step=1\r\nstep=1\r\n";
    for (const char* section : {"[tariff_1_work]\r\n", "[tariff_1_holiday]\r\n"}) {
        own += section;
        for (int hour = 0; hour < 24; ++hour) own += std::to_string(hour) + "=6\r\n";
    }
    // The main tariff per minute, its phones list replaced by the one above.
    std::string main = flat_tariffs("");
    main.erase(0, main.find("[tariffs_work]"));
    auto rig = rig_with(own + main);
    call(*rig, "Provider", 61);
    EXPECT_FLOAT_EQ(rig->state.counters.sum_connection, 2.4f);
    call(*rig, "Second", 61);
    EXPECT_NEAR(rig->state.counters.sum_connection, 6.1, 1e-4);
}

// What a start makes of the files as a kill leaves them: a new meter in a folder of its own,
// on copies of them.
struct AfterKill {
    float today = 0;
    float archived = 0;
    std::vector<CallRecord> calls;
};

AfterKill start_after_kill(const MeterRig& rig) {
    testing::TemporaryDirectory copy;
    for (const char* name :
         {"config.ini", "archive.ini", "tariffs.ini", "calls.csv", ".movira.steps"}) {
        const std::string bytes = rig.directory.read_file(name);
        if (!bytes.empty()) copy.write_file(name, bytes);
    }
    MeterState state;
    start_meter(state, {copy.path(), ','});
    close_left_call(state);
    const storage::ProfileKeys archive(copy.path(), "archive.ini");
    return {state.counters.sum_today,
            storage::read_amount(archive.read("archive", "10_3_2004", "0")),
            read_calls(state.files)};
}

TEST(CallSteps, AKillLosesAtMostTheLastTenSecondsAndNeverAddsAny) {
    auto rig = rig_with(flat_tariffs(steps_section(1, 1)));
    rig->connections.connect("Provider");
    // Past the files' first save of a minute of steps, to records that follow on from it.
    for (int seconds = 1; seconds <= 75; ++seconds) {
        rig->advance_seconds(1);
        const double charged = rig->state.counters.sum_today;
        const AfterKill after = start_after_kill(*rig);
        EXPECT_LE(after.today, charged + 1e-5) << seconds;
        EXPECT_GE(after.today, charged - 10 * 0.02 - 1e-5) << seconds;
        EXPECT_FLOAT_EQ(after.archived, after.today) << seconds;
        ASSERT_EQ(after.calls.size(), 1u) << seconds;
        EXPECT_NEAR(after.calls[0].amount, after.today, 0.005) << seconds;
        EXPECT_GE(after.calls[0].seconds, rig->state.call.seconds - 10) << seconds;
    }
}

// Past midnight the record goes on from the files' last save of the day before: a kill just
// after it loses no more than one just before.
TEST(CallSteps, AKillJustAfterMidnightLosesAtMostTheLastTenSeconds) {
    auto rig = rig_with(flat_tariffs(steps_section(1, 1)), local_time(2004, 3, 10, 23, 59, 30));
    rig->connections.connect("Provider");
    for (int seconds = 1; seconds <= 60; ++seconds) {
        rig->advance_seconds(1);
        const AfterKill after = start_after_kill(*rig);
        ASSERT_EQ(after.calls.size(), 1u) << seconds;
        EXPECT_LE(after.calls[0].seconds, rig->state.call.seconds) << seconds;
        EXPECT_GE(after.calls[0].seconds, rig->state.call.seconds - 10) << seconds;
    }
}

// The files are replaced only once a minute of short steps; the record in between.
TEST(CallSteps, ShortStepsReplaceTheFilesOnceAMinute) {
    auto rig = rig_with(flat_tariffs(steps_section(1, 1)));
    rig->connections.connect("Provider");
    rig->advance_seconds(1);
    const std::string first = rig->directory.read_file("config.ini");
    rig->advance_seconds(59);
    EXPECT_EQ(rig->directory.read_file("config.ini"), first);
    rig->advance_seconds(1);
    EXPECT_NE(rig->directory.read_file("config.ini"), first);
    EXPECT_NEAR(rig->stored_amount("config.ini", "summa", "summa_2"), 61 * 0.02, 1e-4);
}

// A record that is not whole is never taken: the start keeps what the files say.
struct SpoiltRecord {
    const char* name;
    std::string (*spoil)(const std::string& record);
};

class SpoiltRecords : public ::testing::TestWithParam<SpoiltRecord> {};

TEST_P(SpoiltRecords, AreLeftOut) {
    auto rig = rig_with(flat_tariffs(steps_section(1, 1)));
    rig->connections.connect("Provider");
    rig->advance_seconds(25);  // the files at the first step, the record since
    const std::string record = rig->directory.read_file(".movira.steps");
    ASSERT_NE(record.find("movira-steps"), std::string::npos);
    rig->directory.write_file(".movira.steps", GetParam().spoil(record));
    const AfterKill after = start_after_kill(*rig);
    EXPECT_FLOAT_EQ(after.today, 0.02f);
    ASSERT_EQ(after.calls.size(), 1u);
    EXPECT_EQ(after.calls[0].seconds, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SpoiltRecords,
    ::testing::Values(SpoiltRecord{"Torn", [](const std::string& r) { return r.substr(0, 60); }},
                      SpoiltRecord{"AnotherDate",
                                   [](const std::string& r) {
                                       std::string spoilt = r;
                                       spoilt.replace(spoilt.find(" 10 3 2004 "), 11,
                                                      " 11 3 2004 ");
                                       return spoilt;
                                   }},
                      SpoiltRecord{"Garbage",
                                   [](const std::string&) { return std::string(600, 'x'); }},
                      SpoiltRecord{"Empty", [](const std::string&) { return std::string(); }}),
    testing::CaseName());

// A kill between the files' save and the record's emptying, or one after the call ended,
// leaves a record older than the files: it is left out.
TEST(CallSteps, ARecordOlderThanTheFilesIsLeftOut) {
    auto rig = rig_with(flat_tariffs(steps_section(1, 1)));
    rig->connections.connect("Provider");
    rig->advance_seconds(25);
    const std::string old_record = rig->directory.read_file(".movira.steps");
    rig->advance_seconds(40);  // the files saved at a minute of steps
    rig->directory.write_file(".movira.steps", old_record);
    AfterKill after = start_after_kill(*rig);
    EXPECT_NEAR(after.today, rig->state.counters.sum_today, 10 * 0.02 + 1e-5);
    EXPECT_GE(after.today, 60 * 0.02f);

    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    rig->connections.connect("Provider");
    rig->advance_seconds(5);
    rig->directory.write_file(".movira.steps", old_record);
    after = start_after_kill(*rig);
    ASSERT_EQ(after.calls.size(), 2u);
    EXPECT_EQ(after.calls[1].seconds, 1);
    EXPECT_FLOAT_EQ(after.calls[1].amount, 0.02f);
}

TEST(CallSteps, TheWayOutSavesWhatWaited) {
    auto rig = rig_with(flat_tariffs(steps_section(1, 1)));
    rig->connections.connect("Provider");
    rig->advance_seconds(5);
    rig->meter.log_open_call();
    EXPECT_NEAR(rig->stored_amount("config.ini", "summa", "summa_2"), 0.1, 1e-5);
    EXPECT_NEAR(rig->stored_amount("archive.ini", "archive", "10_3_2004"), 0.1, 1e-5);
}

TEST(CallSteps, AnyLengthAndSchemeAtAConstantRateCostsItsSteps) {
    std::mt19937 random(26);
    std::uniform_int_distribution<int> length(1, 4000);
    std::uniform_int_distribution<int> step(1, 3600);
    for (int round = 0; round < 30; ++round) {
        const Scheme scheme{step(random), round % 2 == 0 ? step(random) % 90 + 1 : step(random)};
        const int seconds = length(random);
        SCOPED_TRACE(std::to_string(scheme.first_step) + "/" + std::to_string(scheme.step) +
                     " for " + std::to_string(seconds));
        auto rig = rig_with(flat_tariffs(steps_section(scheme.first_step, scheme.step)));
        call(*rig, "Provider", seconds);
        const double expected = flat_charge(seconds, scheme.first_step, scheme.step);
        EXPECT_NEAR(rig->state.counters.sum_connection, expected, 1e-4 * expected);
    }
}

struct StepKeysCase {
    const char* name;
    const char* keys;
    int first_step;
    int step;
    std::vector<TariffFault> faults;
};

class StepKeys : public ::testing::TestWithParam<StepKeysCase> {};

TEST_P(StepKeys, WholeSecondsFromOneToAnHourElsePerMinuteAndSaid) {
    const StepKeysCase& c = GetParam();
    auto rig = rig_with(flat_tariffs(std::string("[per_call]\r\n") + c.keys));
    EXPECT_EQ(rig->state.main_tariff.values.first_step, c.first_step);
    EXPECT_EQ(rig->state.main_tariff.values.step, c.step);
    std::vector<TariffFault> faults;
    for (const TariffNotice& notice : rig->state.tariff_notices) faults.push_back(notice.fault);
    EXPECT_EQ(faults, c.faults);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepKeys,
    ::testing::Values(
        StepKeysCase{"Absent", "fee=0\r\n", 60, 60, {}},
        StepKeysCase{"Bounds", "first_step=3600\r\nstep=1\r\n", 3600, 1, {}},
        StepKeysCase{"Zero", "first_step=0\r\nstep=30\r\n", 60, 30, {TariffFault::bad_first_step}},
        StepKeysCase{"PastAnHour", "step=3601\r\n", 60, 60, {TariffFault::bad_step}},
        StepKeysCase{"NotWhole",
                     "first_step=1,5\r\nstep=abc\r\n",
                     60,
                     60,
                     {TariffFault::bad_first_step, TariffFault::bad_step}},
        StepKeysCase{"Negative", "first_step=-30\r\n", 60, 60, {TariffFault::bad_first_step}}),
    testing::CaseName());

TEST(CallSteps, TheMainTariffsStepsAreWrittenAndReadBack) {
    auto rig = rig_with(flat_tariffs(""));
    TariffValues values = rig->state.main_tariff.values;
    values.first_step = 30;
    values.step = 6;
    ASSERT_TRUE(change_main_tariff(rig->state, values));
    EXPECT_EQ(rig->stored("tariffs.ini", "per_call", "first_step"), "30");
    values.first_step = 60;
    values.step = 60;
    ASSERT_TRUE(change_main_tariff(rig->state, values));
    rig->restart();
    EXPECT_EQ(rig->state.main_tariff.values.first_step, 60);
    EXPECT_EQ(rig->state.main_tariff.values.step, 60);
}

}  // namespace
}  // namespace movira::core
