#include "platform/font_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "temporary_directory.h"

namespace movira::platform {
namespace {

TEST(FontFiles, FindsTheTahomaFilesOnly) {
    const testing::TemporaryDirectory fonts;
    for (const char* name : {"tahomabd.ttf", "tahoma.ttf", "verdana.ttf", "tahoma.fon"})
        fonts.write_file(name, "");
    std::filesystem::create_directory(fonts.file("tahomadir.ttf"));
    EXPECT_EQ(tahoma_font_files(fonts.path()),
              (std::vector<std::string>{fonts.file("tahoma.ttf"), fonts.file("tahomabd.ttf")}));
}

TEST(FontFiles, AMissingFolderIsSaid) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(tahoma_font_files("/nonexistent/fonts").empty());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("movira: no Tahoma for the windows in /nonexistent/fonts "
                                     "(package fonts-wine): No such file or directory"));
}

}  // namespace
}  // namespace movira::platform
