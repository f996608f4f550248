#include "platform/program_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace movira::platform {
namespace {

TEST(ProgramDirectory, DropsOneTrailingSeparator) {
    EXPECT_EQ(without_trailing_separator("/"), "");
    EXPECT_EQ(without_trailing_separator("/opt/movira/"), "/opt/movira");
    EXPECT_EQ(without_trailing_separator("/opt/movira"), "/opt/movira");
}

TEST(ProgramDirectory, IsTheFolderOfTheRunningTest) {
    const std::string dir = RunningProgramDirectory().path();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(dir + "/platform_tests"));
}

}  // namespace
}  // namespace movira::platform
