// The autostart entry: where it goes, the command it runs, and that the desktop accepts it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/autostart_entry.h"
#include "temporary_directory.h"

namespace movira::platform {
namespace {

using testing::TemporaryDirectory;

// Sets an environment variable for one test, or unsets it with nullptr.
class ScopedVariable final {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

struct PathCase {
    const char* name;
    const char* config_home;
    const char* home;
    const char* path;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << c.name; }

class EntryPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(EntryPathTest, FollowsTheXdgConfigFolder) {
    const ScopedVariable config("XDG_CONFIG_HOME", GetParam().config_home);
    const ScopedVariable home("HOME", GetParam().home);
    EXPECT_EQ(autostart_entry_path(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Autostart, EntryPathTest,
    ::testing::Values(
        PathCase{"ConfigHome", "/c", "/h", "/c/autostart/io.github.movira.Movira.desktop"},
        PathCase{"Unset", nullptr, "/h", "/h/.config/autostart/io.github.movira.Movira.desktop"},
        PathCase{"Empty", "", "/h", "/h/.config/autostart/io.github.movira.Movira.desktop"},
        // The base-directory rules say a relative value is to be ignored.
        PathCase{"Relative", "c", "/h", "/h/.config/autostart/io.github.movira.Movira.desktop"},
        PathCase{"NoHome", nullptr, nullptr, ""}),
    [](const ::testing::TestParamInfo<PathCase>& c) { return std::string(c.param.name); });

class AutostartCommandTest : public ::testing::Test {
protected:
    // An executable file named movira in bin/, and one elsewhere.
    AutostartCommandTest() {
        std::filesystem::create_directories(folder_.file("bin"));
        std::filesystem::create_directories(folder_.file("build"));
        folder_.write_file("bin/movira", "#!/bin/sh\n");
        folder_.write_file("build/movira", "#!/bin/sh\n");
        ::chmod(folder_.file("bin/movira").c_str(), 0755);
        ::chmod(folder_.file("build/movira").c_str(), 0755);
    }
    TemporaryDirectory folder_;
};

TEST_F(AutostartCommandTest, TheInstalledNameWhenThePathFindsThisProgram) {
    const std::string path = "/nonexistent:" + folder_.file("bin") + ":/usr/bin";
    EXPECT_EQ(autostart_command(folder_.file("bin/movira"), path), "movira");
}

TEST_F(AutostartCommandTest, TheInstalledNameThroughALink) {
    std::filesystem::create_symlink(folder_.file("bin/movira"), folder_.file("link"));
    EXPECT_EQ(autostart_command(folder_.file("link"), folder_.file("bin")), "movira");
}

TEST_F(AutostartCommandTest, TheProgramsOwnPathWhenThePathFindsAnotherOrNone) {
    const std::string quoted = "\"" + folder_.file("build/movira") + "\"";
    EXPECT_EQ(autostart_command(folder_.file("build/movira"), folder_.file("bin")), quoted);
    EXPECT_EQ(autostart_command(folder_.file("build/movira"), ""), quoted);
    // The current folder (an empty part) is not where a login starts from.
    EXPECT_EQ(autostart_command(folder_.file("build/movira"), ":"), quoted);
}

TEST(AutostartCommand, QuotesWhatTheExecKeyTreatsSpecially) {
    EXPECT_EQ(autostart_command("/a b/100%/$x\"`\\/movira", ""),
              R"("/a b/100%%/\\$x\\"\\`\\\\/movira")");
}

// desktop-file-validate is what Debian's packaging and desktops check entries with.
void expect_valid_entry(const std::string& path) {
    const std::string command = "desktop-file-validate '" + path + "' 2>&1";
    ASSERT_EQ(std::system(("command -v desktop-file-validate >/dev/null")), 0)
        << "desktop-file-validate is missing: run scripts/install-deps.sh";
    FILE* output = ::popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, output)) said += buffer;
    EXPECT_EQ(::pclose(output), 0) << said;
    EXPECT_EQ(said, "");
}

TEST(AutostartEntry, IsAValidDesktopEntryThatStartsHiddenAfterThePanel) {
    const TemporaryDirectory folder;
    const std::string path = folder.file("io.github.movira.Movira.desktop");
    const std::string text = autostart_entry_text(autostart_command("/opt/my programs/movira", ""));
    folder.write_file("io.github.movira.Movira.desktop", text);
    EXPECT_NE(text.find("\nExec=\"/opt/my programs/movira\" /minsize\n"), std::string::npos);
    EXPECT_NE(text.find("\nX-KDE-autostart-after=panel\n"), std::string::npos);
    EXPECT_NE(text.find("\nX-GNOME-Autostart-Delay="), std::string::npos);
    EXPECT_EQ(text.find("Version=1.5"), std::string::npos);
    expect_valid_entry(path);
}

}  // namespace
}  // namespace movira::platform
