// What a NetworkManager connection becomes: its number text, and the remote access answers
// made of the links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialup/connection_watch.h"
#include "networkmanager/connection_settings.h"
#include "networkmanager/links_ras.h"

namespace movira::networkmanager {
namespace {

using ::testing::ElementsAre;

struct SettingsCase {
    const char* name;
    ConnectionSettings settings;
    std::optional<std::string> text;
};

class DialledText : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(DialledText, IsTheNumberElseTheApnAndNothingForWhatDoesNotDial) {
    EXPECT_EQ(dialled_text(GetParam().settings), GetParam().text);
}

QVariantMap connection(const char* type) { return {{"id", "link"}, {"type", type}}; }

INSTANTIATE_TEST_SUITE_P(
    Settings, DialledText,
    ::testing::Values(
        SettingsCase{"GsmNumber",
                     {{"connection", connection("gsm")},
                      {"gsm", QVariantMap{{"number", "*99#"}, {"apn", "internet.mts.ru"}}}},
                     "*99#"},
        SettingsCase{
            "GsmApnOnly",
            {{"connection", connection("gsm")}, {"gsm", QVariantMap{{"apn", "internet.mts.ru"}}}},
            "internet.mts.ru"},
        SettingsCase{"GsmNothing", {{"connection", connection("gsm")}}, ""},
        SettingsCase{
            "Cdma",
            {{"connection", connection("cdma")}, {"cdma", QVariantMap{{"number", "#777"}}}},
            "#777"},
        SettingsCase{"BluetoothDun",
                     {{"connection", connection("bluetooth")},
                      {"bluetooth", QVariantMap{{"type", "dun"}}},
                      {"gsm", QVariantMap{{"number", "008816000025"}}}},
                     "008816000025"},
        SettingsCase{
            "BluetoothPan",
            {{"connection", connection("bluetooth")}, {"bluetooth", QVariantMap{{"type", "panu"}}}},
            std::nullopt},
        SettingsCase{"Wifi", {{"connection", connection("802-11-wireless")}}, std::nullopt},
        SettingsCase{"Pppoe", {{"connection", connection("pppoe")}}, std::nullopt},
        SettingsCase{"NoConnectionSetting", {}, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LinksRas, ListsTheLinksThatAreUpAndLooksUpEveryLink) {
    const std::vector<DialLink> links = {
        {0x80000001, "МТС", "+7 (495) 123-45-67", "ppp0", true},
        {0x80000002, "Iridium", "008816000025", "ppp1", false},
        {0x80000003, "Билайн", "internet.beeline.ru", "wwan0", true},
    };
    LinksRas ras(links);
    const auto connections = dialup::list_active_connections(ras);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[0].handle, 0x80000001u);
    EXPECT_EQ(connections[0].entry_name, "МТС");
    EXPECT_EQ(connections[0].device_type, "modem");
    EXPECT_EQ(connections[0].device_name, "ppp0");
    EXPECT_EQ(connections[1].entry_name, "Билайн");

    EXPECT_EQ(dialup::entry_phone_number(ras, "МТС"), "74951234567");
    EXPECT_EQ(dialup::entry_phone_number(ras, "Iridium"), "008816000025");
    // An APN holds no number: nothing to match a billed one.
    EXPECT_EQ(dialup::entry_phone_number(ras, "Билайн"), "");
    EXPECT_EQ(dialup::entry_number_text(ras, "Билайн"), "internet.beeline.ru");
    EXPECT_EQ(dialup::entry_number_text(ras, "МТС"), "+7 (495) 123-45-67");
    EXPECT_EQ(dialup::entry_phone_number(ras, "provider"), "");
}

TEST(LinksRas, FollowsTheListItWasGiven) {
    std::vector<DialLink> links;
    LinksRas ras(links);
    EXPECT_TRUE(dialup::list_active_connections(ras).empty());
    links.push_back({0x80000001, "МТС", "*99#", "ppp0", true});
    EXPECT_EQ(dialup::list_active_connections(ras).size(), 1u);
}

}  // namespace
}  // namespace movira::networkmanager
