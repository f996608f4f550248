// The dial-up connections following the modems: each link's facts asked by where it meets its
// modem (the modem's path, the interface it runs on, the serial port it dials on), and a modem's
// change making the next list no repeat, so the meter sees it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/metering_clock.h"
#include "fake_service.h"
#include "modemmanager/modem.h"
#include "program/dialup_connections.h"
#include "recording_view.h"
#include "simulated_clock.h"
#include "simulated_timer.h"

namespace movira {
namespace {

using core::ModemFacts;
using core::Roaming;
using Place = std::tuple<std::string, std::string, std::string>;  // path, interface, port

constexpr const char* kModem = "/org/freedesktop/ModemManager1/Modem/3";

class FollowedModems : public ::testing::Test {
protected:
    void SetUp() override {
        // МТС runs on wwan0; Дом is up but has no interface yet.
        service_.up = {{1, "МТС", "wwan0"}, {2, "Дом", "/dev/ttyS0"}};
        service_.entries = {{"МТС", {"", {}}}, {"Дом", {"5551234", {}}}};
        service_.interfaces = {{"МТС", "wwan0"}};
        connections_.follow_modems([this](const modemmanager::ModemPlace& place) {
            asked_.emplace_back(place.path, place.interface, place.port);
            const auto found = modems_.find(std::string(place.interface));
            return found == modems_.end() ? ModemFacts{} : found->second;
        });
    }

    testing::FakeService service_;
    DialupConnections connections_{service_};
    std::map<std::string, ModemFacts> modems_{{"wwan0", {"25001", Roaming::home}}};
    std::vector<Place> asked_;  // where the lookup was asked to look
};

TEST_F(FollowedModems, ALinkGetsTheFactsOfTheModemOnItsInterfaceAndOneWithoutNone) {
    connections_.list_active_connections();
    EXPECT_EQ(connections_.modem_facts("МТС"), (ModemFacts{"25001", Roaming::home}));
    EXPECT_EQ(connections_.modem_facts("Дом"), ModemFacts{});
    // Nowhere to look is no question: "" would match a modem whose bearer has none yet.
    EXPECT_EQ(asked_, (std::vector<Place>{{"", "wwan0", ""}}));
    EXPECT_EQ(connections_.modem_facts("Нет такой"), ModemFacts{});
}

// NetworkManager's link on ppp0 names its modem's path; pppd's own link names only its port.
TEST_F(FollowedModems, ALinkIsAskedForByItsModemsPathAndItsPortToo) {
    service_.up.push_back({3, "Билайн", "ppp0"});
    service_.interfaces["Билайн"] = "ppp0";
    service_.modem_paths["Билайн"] = kModem;
    service_.ports["Дом"] = "ttyS0";
    connections_.list_active_connections();
    connections_.modem_facts("Билайн");
    connections_.modem_facts("Дом");
    EXPECT_EQ(asked_, (std::vector<Place>{{kModem, "ppp0", ""}, {"", "", "ttyS0"}}));
}

TEST_F(FollowedModems, AModemsChangeMakesTheNextListNoRepeatOnce) {
    connections_.list_active_connections();
    connections_.list_active_connections();
    ASSERT_TRUE(connections_.list_repeated());

    modems_["wwan0"].roaming = Roaming::roaming;
    connections_.modems_changed();
    connections_.list_active_connections();
    EXPECT_FALSE(connections_.list_repeated());
    EXPECT_EQ(connections_.modem_facts("МТС"), (ModemFacts{"25001", Roaming::roaming}));
    connections_.list_active_connections();
    EXPECT_TRUE(connections_.list_repeated());
}

// The meter's quiet ticks ask nothing; the tick after a modem's change sees its new word.
TEST_F(FollowedModems, TheMeterSeesTheChangeAtTheNextTick) {
    testing::SimulatedClock clock({2026, 12, 22, 12, 0, 0, 3});
    testing::SimulatedTimer charge_timer(clock);
    testing::RecordingView view;
    core::MeterState state;
    state.was_offline = true;
    core::MeteringClock meter(state, clock, connections_, charge_timer, view);
    meter.watch_tick();
    meter.watch_tick();
    ASSERT_EQ(meter.links_up().size(), 2u);
    ASSERT_EQ(meter.links_up()[0].modem, (ModemFacts{"25001", Roaming::home}));
    const std::size_t asked = asked_.size();

    modems_["wwan0"] = {"25002", Roaming::roaming};
    meter.watch_tick();
    EXPECT_EQ(asked_.size(), asked);  // nobody said so: the tick is quiet
    EXPECT_EQ(meter.links_up()[0].modem.roaming, Roaming::home);

    connections_.modems_changed();
    meter.watch_tick();
    EXPECT_EQ(meter.links_up()[0].modem, (ModemFacts{"25002", Roaming::roaming}));
    EXPECT_EQ(meter.links_up()[1].modem, ModemFacts{});
}

}  // namespace
}  // namespace movira
