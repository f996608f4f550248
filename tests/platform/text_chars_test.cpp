#include "platform/text_chars.h"

#include <gtest/gtest.h>

namespace movira::platform {
namespace {

TEST(ControlsBlanked, LeavesNothingATerminalWouldActOn) {
    // An escape sequence, a bell, a line break, DEL, and the C1 CSI in UTF-8; text in other
    // scripts, a no-break space and a byte that only begins a character stay.
    EXPECT_EQ(controls_blanked("a\x1b[2Jb\a\r\n\x7f\xc2\x9b"
                               "31m"),
              "a [2Jb     31m");
    EXPECT_EQ(controls_blanked("Дом\xc2\xa0модем é \xc2"), "Дом\xc2\xa0модем é \xc2");
}

}  // namespace
}  // namespace movira::platform
