// The tip as the notification record holds it.
#include <gtest/gtest.h>

#include <string>

#include "ui/tray_icon.h"

namespace movira::ui {
namespace {

struct TipCase {
    const char* name;
    std::string tip;
    std::string held;
};

std::ostream& operator<<(std::ostream& out, const TipCase& c) { return out << c.name; }

class TipFieldTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipFieldTest, HoldsAtMost63CharactersAndItsZero) {
    const std::array<char, 64> field = tip_field(GetParam().tip);
    EXPECT_EQ(std::string(field.data()), GetParam().held);
    EXPECT_EQ(field.back(), '\0');
}

std::string cyrillic(int characters) {
    std::string text;
    for (int i = 0; i < characters; ++i) text += "ж";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    TrayIcon, TipFieldTest,
    ::testing::Values(TipCase{"Name", "Мовира", "Мовира"}, TipCase{"Empty", "", ""},
                      TipCase{"Exactly63", std::string(63, 'a'), std::string(63, 'a')},
                      TipCase{"Of64", std::string(64, 'a'), std::string(63, 'a')},
                      TipCase{"Of200", std::string(200, 'b'), std::string(63, 'b')},
                      // Two bytes a letter: 31 of them fill the 63 bytes, no half letter.
                      TipCase{"Cyrillic40", cyrillic(40), cyrillic(31)},
                      TipCase{"MixedAtTheEdge", std::string(62, 'a') + "ж", std::string(62, 'a')}),
    [](const ::testing::TestParamInfo<TipCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace movira::ui
