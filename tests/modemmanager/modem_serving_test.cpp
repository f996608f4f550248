// Which modem serves a link: NetworkManager's word for its device first, then the bearer's
// interface, which is the link's IP interface for a wwan bearer and the serial port for PPP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modemmanager/modem.h"

namespace movira::modemmanager {
namespace {

const std::vector<Modem> kModems = {
    {"/org/freedesktop/ModemManager1/Modem/0", "ttyUSB0", "25001", "", false, 70, true},
    {"/org/freedesktop/ModemManager1/Modem/1", "wwan0", "25099", "", true, 40, false},
    {"/org/freedesktop/ModemManager1/Modem/2", "", "25002", "", false, 0, false},
};

struct PlaceCase {
    const char* name;
    ModemPlace place;
    const char* modem;  // its path; "" for none
};

class ModemServing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ModemServing, IsFoundByPathThenInterfaceThenPort) {
    const Modem* found = modem_serving(kModems, GetParam().place);
    EXPECT_EQ(found != nullptr ? found->path : "", GetParam().modem);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ModemServing,
    ::testing::Values(
        // A PPP bearer names its port, never ppp0: only the path ties them.
        PlaceCase{"PppBearerByPath",
                  {"/org/freedesktop/ModemManager1/Modem/0", "ppp0", ""},
                  "/org/freedesktop/ModemManager1/Modem/0"},
        // A modem with no connected bearer yet still serves the link NetworkManager names.
        PlaceCase{"NoBearerYetByPath",
                  {"/org/freedesktop/ModemManager1/Modem/2", "ppp1", ""},
                  "/org/freedesktop/ModemManager1/Modem/2"},
        // The path wins over another modem's interface.
        PlaceCase{"PathBeforeInterface",
                  {"/org/freedesktop/ModemManager1/Modem/2", "wwan0", ""},
                  "/org/freedesktop/ModemManager1/Modem/2"},
        // A device that is no modem of ModemManager's (a Bluetooth phone's) or one it lost.
        PlaceCase{"UnknownPathThenInterface",
                  {"/org/freedesktop/ModemManager1/Modem/7", "wwan0", ""},
                  "/org/freedesktop/ModemManager1/Modem/1"},
        PlaceCase{"WwanByInterface", {"", "wwan0", ""}, "/org/freedesktop/ModemManager1/Modem/1"},
        // pppd's own link on the port of a bearer connected by hand.
        PlaceCase{"PppdByPort", {"", "ppp0", "ttyUSB0"}, "/org/freedesktop/ModemManager1/Modem/0"},
        PlaceCase{"InterfaceBeforePort",
                  {"", "wwan0", "ttyUSB0"},
                  "/org/freedesktop/ModemManager1/Modem/1"},
        PlaceCase{"NoMatch", {"", "ppp0", "ttyS0"}, ""},
        // "" matches no modem whose bearer has no interface.
        PlaceCase{"Nothing", {"", "", ""}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace movira::modemmanager
