// The tariff chosen by what the modem says: the operator it is on, and roaming.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "case_name.h"
#include "core/link_tariff.h"
#include "core/meter_files.h"
#include "fixture_file.h"
#include "meter_rig.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::MeterRig;

std::string flat_tariff(int k, const char* rate, const std::string& values = {}) {
    const std::string name = "tariff_" + std::to_string(k);
    std::string text = "[" + name + "]\r\n" + values;
    for (const char* table : {"_work", "_holiday"}) {
        text += "[" + name + table + "]\r\n";
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=" + rate + "\r\n";
    }
    return text;
}

// A minute at 10:00 on a work day costs 10.5 by the main tariff, 2 by 1234567's own, 4 on
// operator 25001, 8 in roaming; 25099 names a tariff the file lacks.
std::string modem_tariffs(bool with_roaming = true) {
    return "[phone_tariffs]\r\ni=1\r\n1=1234567\r\n" + flat_tariff(1, "2") + flat_tariff(2, "4") +
           flat_tariff(3, "8") + "[operator_tariffs]\r\n25001=2\r\n250 99=9\r\nMTS=2\r\n" +
           (with_roaming ? "[roaming]\r\ntariff=3\r\n" : "") +
           "[billed_links]\r\ni=1\r\n1=Модем\r\n";
}

std::unique_ptr<MeterRig> rig_with(const std::string& extra) {
    auto rig = std::make_unique<MeterRig>(local_time(2004, 3, 10, 10));
    rig->directory.write_file("tariffs.ini",
                              testing::fixture_text("core/hourly_tariffs.ini") + extra);
    rig->load_files();
    rig->connections.add_entry("Own", "1234567");
    rig->connections.add_entry("Main", "7654321");
    rig->connections.add_entry("Модем", "", "internet");
    rig->connections.add_entry("Free", "", "internet");
    return rig;
}

struct ChoiceCase {
    const char* name;
    const char* entry;
    const char* operator_code;
    Roaming roaming;
    float minute;  // what the first minute costs
};

class TariffChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TariffChoice, RoamingThenOperatorThenOwnNumberThenMain) {
    const ChoiceCase& c = GetParam();
    auto rig = rig_with(modem_tariffs());
    rig->connections.set_modem(c.entry, {c.operator_code, c.roaming});
    rig->connections.connect(c.entry);
    rig->advance_seconds(30);
    EXPECT_EQ(rig->state.counters.sum_connection, c.minute);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TariffChoice,
    ::testing::Values(
        ChoiceCase{"MainWithoutAModem", "Main", "", Roaming::unknown, 10.5f},
        ChoiceCase{"OwnNumberWithoutAModem", "Own", "", Roaming::unknown, 2},
        ChoiceCase{"OperatorOverTheMainTariff", "Main", "25001", Roaming::home, 4},
        ChoiceCase{"OperatorOverTheOwnNumber", "Own", "25001", Roaming::home, 4},
        ChoiceCase{"OperatorUnlistedLeavesTheOwnNumber", "Own", "25002", Roaming::home, 2},
        ChoiceCase{"OperatorUnlistedLeavesTheMain", "Main", "25002", Roaming::home, 10.5f},
        ChoiceCase{"OperatorOfAMissingTariffIsPassedOver", "Main", "25099", Roaming::home, 10.5f},
        ChoiceCase{"RoamingOverTheOperator", "Own", "25001", Roaming::roaming, 8},
        ChoiceCase{"RoamingWithoutAnOperator", "Main", "", Roaming::roaming, 8},
        ChoiceCase{"RoamingUnknownIsNotRoaming", "Main", "25001", Roaming::unknown, 4},
        ChoiceCase{"BilledByNameOnTheOperator", "Модем", "25001", Roaming::home, 4},
        ChoiceCase{"BilledByNameInRoaming", "Модем", "", Roaming::roaming, 8},
        ChoiceCase{"BilledByNameOnNoListedOperator", "Модем", "25002", Roaming::home, 10.5f},
        // The modem chooses a tariff, never whether a link is billed.
        ChoiceCase{"OperatorBillsNoFreeLink", "Free", "25001", Roaming::home, 0},
        ChoiceCase{"RoamingBillsNoFreeLink", "Free", "", Roaming::roaming, 0}),
    testing::CaseName());

TEST(TariffChoice, WithoutARoamingTariffRoamingGoesByTheOperator) {
    auto rig = rig_with(modem_tariffs(false));
    rig->connections.set_modem("Own", {"25001", Roaming::roaming});
    rig->connections.connect("Own");
    rig->advance_seconds(30);
    EXPECT_EQ(rig->state.counters.sum_connection, 4);
}

TEST(TariffChoice, CodesAreTheirDigitsAndAKeyWithoutDigitsIsNotTaken) {
    auto rig = rig_with(modem_tariffs());
    ASSERT_EQ(rig->state.operator_tariffs.size(), 1u);
    EXPECT_EQ(rig->state.operator_tariffs[0].operator_code, "25001");
    EXPECT_EQ(&link_tariff(rig->state, "", {"250-01", Roaming::home}),
              &rig->state.operator_tariffs[0].tariff);
}

// 25001 prices by tariff_2 in steps of 30 s, 4 a minute, minimum 3; roaming by tariff_3 in
// minutes, 8 a minute, minimum 100.
std::string stepped_tariffs() {
    return flat_tariff(2, "4", "first_step=30\r\nstep=30\r\nminimum=3\r\n") +
           flat_tariff(3, "8", "minimum=100\r\n") +
           "[operator_tariffs]\r\n25001=2\r\n[roaming]\r\ntariff=3\r\n"
           "[billed_links]\r\ni=1\r\n1=Модем\r\n";
}

TEST(RoamingMidCall, EachLaterStepAtTheNewRateInTheStepsTheCallBeganWith) {
    auto rig = rig_with(stepped_tariffs());
    rig->connections.set_modem("Модем", {"25001", Roaming::home});
    rig->connections.connect("Модем");
    const auto expect_after = [&](int seconds, float amount) {
        rig->advance_seconds(seconds);
        EXPECT_EQ(rig->state.counters.sum_connection, amount) << "at " << rig->clock.now().second;
        EXPECT_EQ(rig->stored_amount("config.ini", "summa", "summa_2"), amount);
        EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), amount);
    };
    expect_after(1, 2);   // 0:01, the first 30 s at 4
    expect_after(30, 4);  // 0:31
    rig->connections.set_modem("Модем", {"25001", Roaming::roaming});
    expect_after(30, 8);   // 0:61, 30 s at 8: the steps stay those of the call's start
    expect_after(30, 12);  // 0:91
    rig->connections.set_modem("Модем", {"25001", Roaming::home});
    expect_after(30, 14);  // 2:01, back at 4
    EXPECT_EQ(rig->state.call.seconds, 150);
}

TEST(RoamingMidCall, ACallEndedInRoamingPaysTheRoamingMinimum) {
    auto rig = rig_with(stepped_tariffs());
    rig->connections.set_modem("Модем", {"25001", Roaming::home});
    rig->connections.connect("Модем");
    rig->advance_seconds(10);
    rig->connections.set_modem("Модем", {"25001", Roaming::roaming});
    rig->advance_seconds(30);
    ASSERT_EQ(rig->state.counters.sum_connection, 2 + 4);
    rig->connections.drop("Модем");
    rig->advance_seconds(1);
    EXPECT_EQ(rig->state.counters.sum_connection, 100);
}

TEST(ModemTariffs, ASharedTariffKFollowsTheDatesWindowsWrite) {
    auto rig = rig_with("[phone_tariffs]\r\ni=1\r\n1=1234567\r\n" + flat_tariff(1, "2") +
                        "[operator_tariffs]\r\n25001=1\r\n");
    NumberTariff own = rig->state.number_tariffs.at(0);
    own.tariff.values.tariffs_work.fill(3);
    ASSERT_TRUE(change_dated_days_and_own_tariffs(rig->state, {}, {own}));
    rig->connections.set_modem("Main", {"25001", Roaming::home});
    rig->connections.connect("Main");
    rig->advance_seconds(1);
    EXPECT_EQ(rig->state.counters.sum_connection, 3);
}

}  // namespace
}  // namespace movira::core
