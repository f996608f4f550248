#include "dialup/combined_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialup/connection_watch.h"
#include "dialup/service_ras.h"
#include "fake_service.h"

namespace movira::dialup {
namespace {

using ::testing::ElementsAre;
using testing::FakeService;

std::vector<std::string> names(DialupService& service) {
    std::vector<std::string> result;
    for (const Link& link : service.links()) result.push_back(link.entry_name);
    return result;
}

std::string digits(DialupService& service, const std::string& entry) {
    const auto number = service.number(entry);
    return number ? platform::digits_only(number->text) : "";
}

class CombinedServiceTest : public ::testing::Test {
protected:
    FakeService network_manager;
    FakeService pppd;
    CombinedService both{network_manager, pppd};
};

TEST_F(CombinedServiceTest, ListsTheFirstServicesLinksThenTheSeconds) {
    network_manager.up = {{0x80000001, "МТС", "wwan0"}};
    pppd.up = {{1201, "provider", "/dev/ttyS0"}, {1202, "work", "/dev/ttyS1"}};
    EXPECT_EQ(both.links(), (std::vector<Link>{{0x80000001, "МТС", "wwan0"},
                                               {1201, "provider", "/dev/ttyS0"},
                                               {1202, "work", "/dev/ttyS1"}}));
    // A shorter list after a longer one leaves nothing of the longer behind.
    pppd.up.pop_back();
    network_manager.up.clear();
    EXPECT_THAT(names(both), ElementsAre("provider"));
}

TEST_F(CombinedServiceTest, APppdLinkNamedAfterTheInterfaceOfANetworkManagerLinkIsReportedOnce) {
    network_manager.up = {{0x80000003, "Iridium", "ppp0"}};
    pppd.up = {{2301, "ppp0", "ttyUSB0"}, {1201, "provider", "/dev/ttyS0"}};
    EXPECT_THAT(names(both), ElementsAre("Iridium", "provider"));
}

TEST_F(CombinedServiceTest, ALinkWithoutAnInterfaceHidesNothing) {
    network_manager.up = {{0x80000003, "Iridium", ""}};
    pppd.up = {{2301, "", ""}};
    EXPECT_THAT(names(both), ElementsAre("Iridium", ""));
}

// The watch reads both services' links back through the remote access calls.
TEST_F(CombinedServiceTest, TheRecordsOfBothReadBackThroughTheRemoteAccessCalls) {
    network_manager.up = {{0x80000001, "МТС", "ppp1"}};
    pppd.up = {{1201, "provider", "/dev/ttyS0"}};
    ServiceRas ras(both);
    const auto connections = list_active_connections(ras);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[0].handle, 0x80000001u);
    EXPECT_EQ(connections[0].device_name, "ppp1");
    EXPECT_EQ(connections[1].entry_name, "provider");
    EXPECT_EQ(connections[1].device_type, "modem");
}

TEST_F(CombinedServiceTest, AServiceWithNoLinksAddsNothingAndTheOtherStillAnswers) {
    pppd.up = {{1201, "provider", "/dev/ttyS0"}};
    EXPECT_THAT(names(both), ElementsAre("provider"));

    pppd.up.clear();
    network_manager.up = {{0x80000001, "МТС", "ppp1"}};
    EXPECT_THAT(names(both), ElementsAre("МТС"));
}

// A service told of changes forgets the news once asked: it must be asked even when the
// other already said yes.
TEST_F(CombinedServiceTest, MayHaveChangedAsksBothServices) {
    network_manager.changed = false;
    pppd.changed = true;
    EXPECT_TRUE(both.may_have_changed());
    EXPECT_FALSE(both.may_have_changed());
    EXPECT_EQ(network_manager.change_questions, 2);
    EXPECT_EQ(pppd.change_questions, 2);
    network_manager.changed = true;
    EXPECT_TRUE(both.may_have_changed());
    EXPECT_FALSE(network_manager.changed);
    EXPECT_EQ(pppd.change_questions, 3);
}

TEST_F(CombinedServiceTest, AnEntryIsLookedUpInTheFirstServiceThenInTheSecond) {
    network_manager.entries["МТС"] = {"*99#", {}};
    network_manager.entries["shared"] = {"111", {}};
    pppd.entries["provider"] = {"8-495-123-45-67", {"/etc/ppp/options", 13}};
    pppd.entries["shared"] = {"222", {}};
    EXPECT_EQ(digits(both, "МТС"), "99");
    EXPECT_EQ(both.number("provider"), (EntryNumber{"8-495-123-45-67", {"/etc/ppp/options", 13}}));
    EXPECT_EQ(digits(both, "shared"), "111");
    EXPECT_EQ(both.number("nowhere"), std::nullopt);
}

}  // namespace
}  // namespace movira::dialup
