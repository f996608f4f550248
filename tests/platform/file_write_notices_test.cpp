// The notice of one file of a folder rewritten, and the identity that tells a file's states
// apart, on real files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "case_name.h"
#include "platform/file_identity.h"
#include "platform/file_write_notices.h"
#include "temporary_directory.h"

namespace movira::platform {
namespace {

struct WriteCase {
    const char* name;
    std::function<void(const testing::TemporaryDirectory&)> act;
    bool told;
};

class FileWriteNoticesTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FileWriteNoticesTest, TellsOnlyAWriteOfItsFile) {
    const testing::TemporaryDirectory folder;
    folder.write_file("tariffs.ini", "[phones]\n");
    const auto notices = FileWriteNotices::open(folder.path(), "tariffs.ini");
    ASSERT_NE(notices, nullptr);
    EXPECT_FALSE(notices->take());  // nothing came yet, and nothing waits
    GetParam().act(folder);
    EXPECT_EQ(notices->take(), GetParam().told);
    EXPECT_FALSE(notices->take());  // told once
}

void replace(const testing::TemporaryDirectory& folder, const char* temporary, const char* name) {
    folder.write_file(temporary, "[phones]\ni=0\n");
    std::filesystem::rename(folder.file(temporary), folder.file(name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileWriteNoticesTest,
    ::testing::Values(
        WriteCase{"RenamedOnto",
                  [](const auto& f) { replace(f, "tariffs.ini.tmp.Ab12Cd", "tariffs.ini"); }, true},
        WriteCase{"WrittenInPlace", [](const auto& f) { f.write_file("tariffs.ini", "[x]\n"); },
                  true},
        WriteCase{"AnotherFileReplaced",
                  [](const auto& f) { replace(f, "config.ini.tmp.Ab12Cd", "config.ini"); }, false},
        WriteCase{"ALongerName", [](const auto& f) { f.write_file("tariffs.ini.bak", "x"); },
                  false},
        WriteCase{"OnlyRead",
                  [](const auto& f) {
                      const int fd = ::open(f.file("tariffs.ini").c_str(), O_RDONLY);
                      char byte;
                      EXPECT_EQ(::read(fd, &byte, 1), 1);
                      ::close(fd);
                  },
                  false},
        WriteCase{"RenamedAway",
                  [](const auto& f) {
                      std::filesystem::rename(f.file("tariffs.ini"), f.file("old.ini"));
                  },
                  false}),
    testing::CaseName());

TEST(FileWriteNotices, AFolderThatIsNotThereCannotBeWatched) {
    const testing::TemporaryDirectory folder;
    EXPECT_EQ(FileWriteNotices::open(folder.file("gone"), "tariffs.ini"), nullptr);
    folder.write_file("plain", "");
    EXPECT_EQ(FileWriteNotices::open(folder.file("plain"), "tariffs.ini"), nullptr);
}

TEST(FileIdentity, ChangesWithAReplacementOrAnEditAndNotWithAReading) {
    const testing::TemporaryDirectory folder;
    const std::string path = folder.file("tariffs.ini");
    EXPECT_FALSE(file_identity(path).exists);
    folder.write_file("tariffs.ini", "[limit]\nmonth=10\n");
    const FileIdentity first = file_identity(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(folder.read_file("tariffs.ini"), "[limit]\nmonth=10\n");
    EXPECT_EQ(file_identity(path), first);

    replace(folder, "tariffs.ini.tmp.Ab12Cd", "tariffs.ini");
    const FileIdentity replaced = file_identity(path);
    EXPECT_NE(replaced, first);
    // In place: the same inode, another size.
    folder.write_file("tariffs.ini", "[phones]\ni=10\n");
    EXPECT_NE(file_identity(path), replaced);
}

}  // namespace
}  // namespace movira::platform
