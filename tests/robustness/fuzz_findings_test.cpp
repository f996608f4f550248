// The inputs on which the fuzz targets found a fault, kept as cases once the fault was mended.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"
#include "storage/ini_text.h"

namespace movira::robustness {
namespace {

struct ReadCase {
    std::string name;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

class IniReadFinding : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadFinding, ReadsAsTheLinesSay) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(storage::profile_value_in_text(c.text, c.section, c.key), c.value);
}

// A key name with a line break matched the line break itself, and so an empty line
// followed by "=", as if that were the key.
INSTANTIATE_TEST_SUITE_P(
    Fuzzing, IniReadFinding,
    ::testing::Values(ReadCase{"KeyNameWithLineFeed", "[a\n\n=", "a", "\n", std::nullopt},
                      ReadCase{"KeyNameWithCarriageReturn", "[a]\r\n\r=1\r\n", "a", "\r",
                               std::nullopt},
                      ReadCase{"TheEmptyKeyStillReads", "[a\n\n=", "a", "", ""}),
    testing::CaseName());

}  // namespace
}  // namespace movira::robustness
