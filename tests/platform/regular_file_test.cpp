#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "temporary_directory.h"

namespace movira::platform {
namespace {

using testing::TemporaryDirectory;

struct ReadCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // puts something at the path
    std::size_t limit;
    int error;
    std::string bytes;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ReadRegularFile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRegularFile, ReadsRegularFilesAndRefusesTheRestAtOnce) {
    const auto& c = GetParam();
    const TemporaryDirectory dir;
    const std::string path = dir.file("file");
    c.make(path);
    // A read that blocks (a FIFO opened without O_NONBLOCK) ends the test here.
    alarm(10);
    const FileBytes read = read_regular_file(path, c.limit);
    alarm(0);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadRegularFile,
    ::testing::Values(
        ReadCase{"Regular", [](const std::string& p) { write(p, "1201\nppp0\n"); }, 100, 0,
                 "1201\nppp0\n"},
        ReadCase{"Empty", [](const std::string& p) { write(p, ""); }, 100, 0, ""},
        ReadCase{"ExactlyTheLimit", [](const std::string& p) { write(p, std::string(5000, 'x')); },
                 5000, 0, std::string(5000, 'x')},
        ReadCase{"OverTheLimit", [](const std::string& p) { write(p, std::string(5001, 'x')); },
                 5000, EFBIG, ""},
        ReadCase{"Missing", [](const std::string&) {}, 100, ENOENT, ""},
        ReadCase{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }, 100,
                 EISDIR, ""},
        ReadCase{"FifoWithoutWriter",
                 [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 100, EINVAL,
                 ""},
        ReadCase{"LinkToAFifo",
                 [](const std::string& p) {
                     ASSERT_EQ(::mkfifo((p + ".fifo").c_str(), 0600), 0);
                     std::filesystem::create_symlink(p + ".fifo", p);
                 },
                 100, EINVAL, ""},
        ReadCase{"LinkToADevice",
                 [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, 100,
                 EINVAL, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// Files of /proc report a size of 0 and are read all the same.
TEST(ReadRegularFile, ReadsProcFilesToTheirEnd) {
    const FileBytes read = read_regular_file("/proc/self/cmdline", 1 << 20);
    ASSERT_EQ(read.error, 0);
    EXPECT_NE(read.bytes.find("platform_tests"), std::string::npos);
}

TEST(ReadRegularFile, ProcFileOverTheLimitIsRefused) {
    EXPECT_EQ(read_regular_file("/proc/self/cmdline", 3).error, EFBIG);
}

}  // namespace
}  // namespace movira::platform
