/*
 * Checks how two dial-up services are presented as one. A CombinedRas stands in front of two
 * fakes, and the tests mostly reach it through the ordinary clients, list_active_connections and
 * entry_phone_number, which know nothing of the pair. The first service has precedence in the
 * order of connections, in lookups and when both report the same link. The fakes' accepted sizes
 * and errors then show how the pair agrees on a record size and what is left when one of them
 * fails.
 */
#include "dialup/combined_ras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialup/connection_watch.h"
#include "fake_ras.h"

namespace movira::dialup {
namespace {

using ::testing::ElementsAre;
using testing::FakeRas;

// The phonebook, subentry and GUID keep their defaults, so the tests compare what a link sets
// here.
ActiveConnection link(std::uint32_t handle, std::string name, std::string device) {
    ActiveConnection c;
    c.handle = handle;
    c.entry_name = std::move(name);
    c.device_type = "modem";
    c.device_name = std::move(device);
    return c;
}

// Goes through the same enumeration as the watch, so the size probes are part of what is tested.
std::vector<std::string> names(RasApi& ras) {
    std::vector<std::string> result;
    for (const auto& connection : list_active_connections(ras))
        result.push_back(connection.entry_name);
    return result;
}

class CombinedRasTest : public ::testing::Test {
protected:
    // Both fakes describe entries with the same record size, so one buffer suits a lookup in
    // either.
    void SetUp() override {
        network_manager.entry_record_size = 156;
        pppd.entry_record_size = 156;
    }
    FakeRas network_manager;
    FakeRas pppd;
    // Declared after the two fakes, because members are constructed in order and this one is built
    // from them. What a test changes in a fake later is seen through it.
    CombinedRas both{network_manager, pppd};
};

TEST_F(CombinedRasTest, ListsTheFirstServicesConnectionsThenTheSeconds) {
    network_manager.connections = {link(0x80000001, "МТС", "wwan0")};
    pppd.connections = {link(1201, "provider", "/dev/ttyS0"), link(1202, "work", "/dev/ttyS1")};
    const auto connections = list_active_connections(both);
    ASSERT_EQ(connections.size(), 3u);
    EXPECT_EQ(connections[0], network_manager.connections[0]);
    EXPECT_EQ(connections[1], pppd.connections[0]);
    EXPECT_EQ(connections[2], pppd.connections[1]);
}

// The pppd link bears the interface name ppp0 as its entry name, which equals the device of the
// first service's link. That makes it the same link, and the first service's name for it is kept.
TEST_F(CombinedRasTest, APppdLinkNamedAfterTheInterfaceOfANetworkManagerLinkIsReportedOnce) {
    network_manager.connections = {link(0x80000003, "Iridium", "ppp0")};
    pppd.connections = {link(2301, "ppp0", "ttyUSB0"), link(1201, "provider", "/dev/ttyS0")};
    EXPECT_THAT(names(both), ElementsAre("Iridium", "provider"));
}

// The empty name equals the empty device, but two blanks are no evidence of the same link, so both
// stay.
TEST_F(CombinedRasTest, ALinkWithoutAnInterfaceHidesNothing) {
    network_manager.connections = {link(0x80000003, "Iridium", "")};
    pppd.connections = {link(2301, "", "")};
    EXPECT_THAT(names(both), ElementsAre("Iridium", ""));
}

// The first service alone would take 692. The second refuses 692 and 676, so the pair answers at
// 412, and both are then fetched with that size.
TEST_F(CombinedRasTest, TheWatchSettlesOnTheLargestSizeBothServicesTake) {
    network_manager.connections = {link(0x80000001, "МТС", "ppp1")};
    pppd.connections = {link(1201, "provider", "/dev/ttyS0")};
    network_manager.accepted_sizes = {692, 412, 32};
    pppd.accepted_sizes = {412, 32};
    const auto connections = list_active_connections(both);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[0].device_name, "ppp1");
    EXPECT_EQ(connections[1].entry_name, "provider");
    EXPECT_EQ(network_manager.calls.back().record_size, 412u);
    EXPECT_EQ(pppd.calls.back().record_size, 412u);
}

TEST_F(CombinedRasTest, AServiceThatFailsAddsNothingAndTheOtherStillAnswers) {
    network_manager.connections = {link(0x80000001, "МТС", "ppp1")};
    // With one service refusing every size, the other alone decides which size is taken.
    network_manager.accepted_sizes = {};  // refuses every size, the smallest too
    pppd.connections = {link(1201, "provider", "/dev/ttyS0")};
    EXPECT_THAT(names(both), ElementsAre("provider"));

    // Now the other way round: the second service takes the size but fails at the fetch, and the
    // first one's connection is still listed.
    pppd.fetch_error = kBufferInvalid;
    network_manager.accepted_sizes = {692, 676, 412, 32};
    EXPECT_THAT(names(both), ElementsAre("МТС"));
}

TEST_F(CombinedRasTest, ASizeBothRefuseIsRefused) {
    network_manager.accepted_sizes = {};
    pppd.accepted_sizes = {};
    // The call is made directly here. The first four bytes of the buffer hold the record size, low
    // byte first: 0xB4 + 0x02 * 256 = 180 + 512 = 692.
    std::vector<std::uint8_t> buffer(4);
    buffer[0] = 0xB4;  // 692
    buffer[1] = 0x02;
    std::uint32_t bytes = 4;
    std::uint32_t count = 0;
    EXPECT_EQ(both.RasEnumConnectionsA(buffer.data(), &bytes, &count), kInvalidSize);
    EXPECT_EQ(count, 0u);
}

// An entry known to both is answered by the first service, so shared gives 111 and not 222. One
// known to neither gives an empty number.
TEST_F(CombinedRasTest, AnEntryIsLookedUpInTheFirstServiceThenInTheSecond) {
    network_manager.entries["МТС"] = {"*99#", "", 0};
    network_manager.entries["shared"] = {"111", "", 0};
    pppd.entries["provider"] = {"8-495-123-45-67", "", 0};
    pppd.entries["shared"] = {"222", "", 0};
    EXPECT_EQ(entry_phone_number(both, "МТС"), "99");
    EXPECT_EQ(entry_phone_number(both, "provider"), "84951234567");
    EXPECT_EQ(entry_phone_number(both, "shared"), "111");
    EXPECT_EQ(entry_phone_number(both, "nowhere"), "");
}

}  // namespace
}  // namespace movira::dialup
