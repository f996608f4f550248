// Links billed by their name, whatever they dial: the rule, its tariff and its list's write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/meter_files.h"
#include "fixture_file.h"
#include "meter_rig.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::MeterRig;

// The hourly tariffs (10.5 a minute at 10:00 on a work day), billed numbers 1234567 and
// 7654321, and the given extra sections.
std::unique_ptr<MeterRig> rig_with(const std::string& extra) {
    auto rig = std::make_unique<MeterRig>(local_time(2004, 3, 10, 10));
    rig->directory.write_file("tariffs.ini",
                              testing::fixture_text("core/hourly_tariffs.ini") + extra);
    rig->load_files();
    return rig;
}

struct BilledCase {
    const char* name;
    const char* billed_links;  // the section's body
    const char* entry;
    const char* digits;
    bool billed;
};

class BilledByName : public ::testing::TestWithParam<BilledCase> {};

TEST_P(BilledByName, ChargedWhenItsNameOrItsNumberIsListed) {
    const BilledCase& c = GetParam();
    auto rig = rig_with(std::string("[billed_links]\r\n") + c.billed_links);
    rig->connections.add_entry(c.entry, c.digits, "internet.mts.ru");
    rig->connections.connect(c.entry);
    rig->advance_seconds(30);
    EXPECT_EQ(rig->state.counters.sum_today, c.billed ? 10.5f : 0);
    EXPECT_EQ(rig->view.active, c.billed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BilledByName,
    ::testing::Values(
        BilledCase{"NameWithoutANumber", "i=1\r\n1=МТС\r\n", "МТС", "", true},
        BilledCase{"NameWhateverItDials", "i=1\r\n1=МТС\r\n", "МТС", "999", true},
        BilledCase{"NumberWithoutTheName", "i=1\r\n1=Билайн\r\n", "МТС", "1234567", true},
        BilledCase{"NeitherListed", "i=1\r\n1=Билайн\r\n", "МТС", "", false},
        BilledCase{"BlanksAroundTheNameAreNotPartOfIt", "i=1\r\n1 =  МТС \r\n", "МТС", "", true},
        BilledCase{"NameMatchedAsWritten", "i=1\r\n1=мтс\r\n", "МТС", "", false},
        BilledCase{"KeyPastTheCountUnread", "i=1\r\n1=Билайн\r\n2=МТС\r\n", "МТС", "", false},
        BilledCase{"EmptyEntryBillsNoNamelessLink", "i=1\r\n1=\r\n", "", "", false}),
    testing::CaseName());

// 1234567 has its own tariff: 2 a minute, fee 1.
constexpr char own_tariff[] =
    "[phone_tariffs]\r\ni=1\r\n1=1234567\r\n[tariff_1]\r\nfee=1\r\n"
    "[tariff_1_work]\r\n9=2\r\n10=2\r\n[tariff_1_holiday]\r\n10=3\r\n"
    "[billed_links]\r\ni=2\r\n1=Модем\r\n2=Телефон\r\n";

struct TariffCase {
    const char* name;
    const char* entry;
    const char* digits;
    float connection;  // after 90 s
};

class BilledByNameTariff : public ::testing::TestWithParam<TariffCase> {};

TEST_P(BilledByNameTariff, TheNumbersOwnTariffElseTheMainOne) {
    const TariffCase& c = GetParam();
    auto rig = rig_with(own_tariff);
    rig->connections.add_entry(c.entry, c.digits);
    rig->connections.connect(c.entry);
    rig->advance_seconds(90);
    EXPECT_EQ(rig->state.counters.sum_connection, c.connection);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BilledByNameTariff,
    ::testing::Values(TariffCase{"NoNumberMainTariff", "Модем", "", 10.5f + 10.5f},
                      TariffCase{"UnlistedNumberMainTariff", "Модем", "555", 10.5f + 10.5f},
                      TariffCase{"NumberWithItsOwnTariff", "Телефон", "1234567", 1 + 2 + 2}),
    testing::CaseName());

TEST(BilledLinks, ListWrittenInOneReplacementIsInForceAtTheNextTick) {
    auto rig = rig_with("[percentes]\r\n; kept\r\npercent=0\r\n");
    rig->connections.add_entry("МТС", "", "internet.mts.ru");
    rig->connections.connect("МТС");
    rig->advance_seconds(5);
    EXPECT_EQ(rig->state.counters.sum_today, 0);
    const std::string before = rig->directory.read_file("tariffs.ini");

    ASSERT_TRUE(change_billed_links(rig->state, {"МТС"}));
    EXPECT_EQ(rig->directory.read_file("tariffs.ini"),
              before + "[billed_links]\r\ni=1\r\n1=МТС\r\n");
    rig->advance_seconds(1);
    EXPECT_EQ(rig->state.counters.sum_today, 10.5f);
    EXPECT_EQ(rig->meter.charged_entry(), "МТС");
    // Read back as the start reads it.
    rig->restart();
    EXPECT_EQ(rig->state.billed_links, std::vector<std::string>{"МТС"});
}

TEST(BilledLinks, NameTakenOffEndsTheCallWithItsMinimum) {
    auto rig = rig_with("[per_call]\r\nminimum=30\r\n[billed_links]\r\ni=1\r\n1=МТС\r\n");
    rig->connections.add_entry("МТС", "");
    rig->connections.connect("МТС");
    rig->advance_seconds(70);
    ASSERT_EQ(rig->state.counters.sum_connection, 21);
    ASSERT_TRUE(change_billed_links(rig->state, {}));
    rig->advance_seconds(61);
    EXPECT_EQ(rig->state.counters.sum_connection, 30);
    EXPECT_EQ(rig->stored("tariffs.ini", "billed_links", "i"), "0");
}

// NetworkManager lets a connection's name be anything; one the file would give back otherwise
// would never match its link.
class UnreadableName : public ::testing::TestWithParam<std::string> {};

TEST_P(UnreadableName, IsRefusedAndChangesNothing) {
    auto rig = rig_with("[billed_links]\r\ni=1\r\n1=МТС\r\n");
    const std::string before = rig->directory.read_file("tariffs.ini");
    EXPECT_FALSE(change_billed_links(rig->state, {"МТС", GetParam()}));
    EXPECT_EQ(rig->directory.read_file("tariffs.ini"), before);
    EXPECT_EQ(rig->state.billed_links, std::vector<std::string>{"МТС"});
}

INSTANTIATE_TEST_SUITE_P(Names, UnreadableName,
                         ::testing::Values("two\nlines", "cr\rhere", " blank first", "\"quoted\"",
                                           std::string(100, 'x')));

}  // namespace
}  // namespace movira::core
