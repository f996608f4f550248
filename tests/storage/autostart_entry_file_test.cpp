// The autostart entry's file: written whole, and never through whatever another program or
// user left at its name or at the fixed temporary name of older versions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "storage/autostart_entry_file.h"
#include "temporary_directory.h"

namespace movira::storage {
namespace {

using testing::TemporaryDirectory;
namespace fs = std::filesystem;

constexpr const char* entry = "autostart/io.github.movira.Movira.desktop";
constexpr const char* precious = "bashrc";
constexpr const char* precious_text = "export PATH=$HOME/bin:$PATH\n";

bool is_fifo(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

TEST(AutostartEntryFile, WritingReplacesTheOldEntryWholeAndLeavesNoTemporary) {
    const TemporaryDirectory folder;
    folder.write_file("io.github.movira.Movira.desktop", std::string(10000, 'x'));
    ASSERT_TRUE(write_autostart_entry(folder.file("io.github.movira.Movira.desktop"), "new"));
    EXPECT_EQ(folder.read_file("io.github.movira.Movira.desktop"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// What a hostile or careless program may leave in the autostart folder.
enum class Planted { link_to_precious, fifo };
struct PlantCase {
    const char* name;
    const char* at;  // the entry itself, or the fixed temporary name beside it
    Planted what;
};

std::ostream& operator<<(std::ostream& out, const PlantCase& c) { return out << c.name; }

class PlantedNameTest : public ::testing::TestWithParam<PlantCase> {
protected:
    void SetUp() override {
        folder_.write_file(precious, precious_text);
        fs::create_directories(folder_.file("autostart"));
        const std::string at = folder_.file(GetParam().at);
        if (GetParam().what == Planted::link_to_precious)
            fs::create_symlink(folder_.file(precious), at);
        else ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
    }
    TemporaryDirectory folder_;
};

// Opening a FIFO to write would wait for a reader for ever; a link would be written through.
TEST_P(PlantedNameTest, WritingNeitherFollowsNorOpensIt) {
    ASSERT_TRUE(write_autostart_entry(folder_.file(entry), "[Desktop Entry]\n"));
    EXPECT_EQ(folder_.read_file(entry), "[Desktop Entry]\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_.file(entry))));
    EXPECT_EQ(folder_.read_file(precious), precious_text);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_.file(precious))));
    // What sits at the old temporary name is not ours to take.
    if (GetParam().at != std::string_view(entry)) {
        const std::string planted = folder_.file(GetParam().at);
        EXPECT_TRUE(GetParam().what == Planted::fifo ? is_fifo(planted) : fs::is_symlink(planted));
    }
}

TEST_P(PlantedNameTest, RemovingTheEntryTakesTheNameAwayNotWhatItLeadsTo) {
    ASSERT_TRUE(remove_autostart_entry(folder_.file(entry)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_.file(entry))));
    EXPECT_EQ(folder_.read_file(precious), precious_text);
}

INSTANTIATE_TEST_SUITE_P(
    , PlantedNameTest,
    ::testing::Values(PlantCase{"LinkAtTheOldTemporaryName",
                                "autostart/io.github.movira.Movira.desktop.tmp",
                                Planted::link_to_precious},
                      PlantCase{"FifoAtTheOldTemporaryName",
                                "autostart/io.github.movira.Movira.desktop.tmp", Planted::fifo},
                      PlantCase{"LinkAtTheEntry", entry, Planted::link_to_precious},
                      PlantCase{"FifoAtTheEntry", entry, Planted::fifo}),
    [](const ::testing::TestParamInfo<PlantCase>& c) { return std::string(c.param.name); });

TEST(AutostartEntryFile, ExistsUntilRemovedAndRemovingNothingIsNoFailure) {
    const TemporaryDirectory folder;
    const std::string path = folder.file(entry);
    EXPECT_FALSE(autostart_entry_exists(path));
    ASSERT_TRUE(write_autostart_entry(path, "[Desktop Entry]\n"));
    EXPECT_TRUE(autostart_entry_exists(path));
    EXPECT_TRUE(remove_autostart_entry(path));
    EXPECT_FALSE(autostart_entry_exists(path));
    EXPECT_TRUE(remove_autostart_entry(path));
}

TEST(AutostartEntryFile, AFolderAtTheEntrysNameIsNeitherReplacedNorRemoved) {
    const TemporaryDirectory folder;
    fs::create_directories(folder.file(std::string(entry) + "/inside"));
    EXPECT_FALSE(write_autostart_entry(folder.file(entry), "text"));
    EXPECT_FALSE(remove_autostart_entry(folder.file(entry)));
    EXPECT_TRUE(fs::is_directory(folder.file(std::string(entry) + "/inside")));
}

TEST(AutostartEntryFile, AFolderThatCannotBeMadeFailsAndLeavesNothing) {
    const TemporaryDirectory folder;
    folder.write_file("autostart", "a file, not a folder");
    EXPECT_FALSE(write_autostart_entry(folder.file("autostart/x.desktop"), "text"));
    EXPECT_FALSE(write_autostart_entry("", "text"));
    EXPECT_EQ(folder.read_file("autostart"), "a file, not a folder");
}

}  // namespace
}  // namespace movira::storage
