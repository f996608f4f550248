// What a NetworkManager connection becomes: its number text, and the dial-up service made of
// the links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialup/connection_watch.h"
#include "dialup/service_ras.h"
#include "networkmanager/connection_settings.h"
#include "networkmanager/dial_links.h"
#include "platform/text_chars.h"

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

std::string digits(DialLinks& service, const char* entry) {
    const auto number = service.number(entry);
    return number ? platform::digits_only(number->text) : "";
}

constexpr const char* kModem = "/org/freedesktop/ModemManager1/Modem/0";

TEST(DialLinks, ListsTheLinksThatAreUpAndLooksUpEveryLink) {
    DialLinks service;
    service.replace({
        {0x80000001, "МТС", "+7 (495) 123-45-67", "ppp0", true, kModem},
        {0x80000002, "Iridium", "008816000025", "ppp1", false, kModem},
        {0x80000003, "Билайн", "internet.beeline.ru", "wwan0", true, ""},
    });
    EXPECT_EQ(service.links(), (std::vector<dialup::Link>{{0x80000001, "МТС", "ppp0"},
                                                          {0x80000003, "Билайн", "wwan0"}}));
    // The interface is the device the remote access calls report too.
    dialup::ServiceRas ras(service);
    const auto connections = dialup::list_active_connections(ras);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[0].device_type, "modem");
    EXPECT_EQ(connections[0].device_name, "ppp0");

    EXPECT_EQ(digits(service, "МТС"), "74951234567");
    EXPECT_EQ(digits(service, "Iridium"), "008816000025");
    // An APN holds no number: nothing to match a billed one.
    EXPECT_EQ(digits(service, "Билайн"), "");
    EXPECT_EQ(service.number("Билайн")->text, "internet.beeline.ru");
    EXPECT_EQ(service.number("МТС")->text, "+7 (495) 123-45-67");
    EXPECT_EQ(service.number("provider"), std::nullopt);

    // The modem of a link up only.
    EXPECT_EQ(service.modem_path("МТС"), kModem);
    EXPECT_EQ(service.modem_path("Iridium"), "");
    EXPECT_EQ(service.modem_path("Билайн"), "");
}

TEST(DialLinks, FollowsEachNewAnswerAndSaysSoOnce) {
    DialLinks service;
    EXPECT_TRUE(service.may_have_changed());  // nothing listed yet
    EXPECT_FALSE(service.may_have_changed());
    EXPECT_TRUE(service.links().empty());
    service.replace({{0x80000001, "МТС", "*99#", "ppp0", true, ""}});
    EXPECT_TRUE(service.may_have_changed());
    EXPECT_FALSE(service.may_have_changed());
    EXPECT_EQ(service.links().size(), 1u);
    service.replace({});
    EXPECT_TRUE(service.may_have_changed());
    EXPECT_TRUE(service.links().empty());
    EXPECT_EQ(service.number("МТС"), std::nullopt);
}

}  // namespace
}  // namespace movira::networkmanager
