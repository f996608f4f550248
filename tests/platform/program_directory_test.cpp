#include "platform/program_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "other_user.h"
#include "temporary_directory.h"

namespace movira::platform {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

constexpr uid_t nobody = 65534;

TEST(ProgramDirectory, DropsOneTrailingSeparator) {
    EXPECT_EQ(without_trailing_separator("/"), "");
    EXPECT_EQ(without_trailing_separator("/opt/movira/"), "/opt/movira");
    EXPECT_EQ(without_trailing_separator("/opt/movira"), "/opt/movira");
}

TEST(ProgramDirectory, IsTheFolderOfTheRunningTest) {
    const std::string dir = running_program_folder();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(fs::exists(dir + "/platform_tests"));
}

TEST(ProgramDirectory, AFolderTheUserMayWriteKeepsTheFilesBesideTheProgram) {
    const TemporaryDirectory program;
    const UserProgramDirectory directory(program.path() + "/", "/elsewhere", "/home/someone");
    EXPECT_EQ(directory.path(), program.path());
    EXPECT_EQ(directory.program_path(), program.path());
    EXPECT_EQ(directory.make_files_folder().fault, FolderFault::none);
    EXPECT_FALSE(fs::exists("/elsewhere"));
}

struct DataFolderCase {
    const char* name;
    const char* data_home;  // relative to the temporary folder; nullptr: unset
    const char* home;
    const char* expected;
};

// A packaged program: its files go to the user's data folder, made for the user alone.
class PackagedProgram : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(PackagedProgram, KeepsTheFilesInTheUsersDataFolder) {
    const TemporaryDirectory user;
    const auto inside = [&user](const char* name) {
        return name ? (name[0] == '/' ? user.path() + name : std::string(name)) : std::string();
    };
    const std::string data_home = inside(GetParam().data_home);
    const std::string home = inside(GetParam().home);
    const UserProgramDirectory directory("/usr/bin",
                                         GetParam().data_home ? data_home.c_str() : nullptr,
                                         GetParam().home ? home.c_str() : nullptr);
    EXPECT_EQ(directory.path(), user.path() + GetParam().expected);
    EXPECT_EQ(directory.program_path(), "/usr/bin");
    // Choosing it makes nothing: an option that only answers leaves the disk alone.
    EXPECT_FALSE(fs::exists(directory.path()));
    EXPECT_EQ(directory.make_files_folder().fault, FolderFault::none);
    struct stat status {};
    ASSERT_EQ(::stat(directory.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, PackagedProgram,
    ::testing::Values(DataFolderCase{"data_home", "/data", "/home", "/data/movira"},
                      DataFolderCase{"data_home_with_slash", "/data/", "/home", "/data/movira"},
                      DataFolderCase{"no_data_home", nullptr, "/home", "/home/.local/share/movira"},
                      // Relative values are ignored, as the base directory rules say.
                      DataFolderCase{"relative_data_home", "data", "/home",
                                     "/home/.local/share/movira"}),
    [](const auto& each) { return std::string(each.param.name); });

// Runs `check` in a child process as the user nobody; true when it held.
bool holds_as_nobody(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) _exit(::setgid(nobody) == 0 && ::setuid(nobody) == 0 && check() ? 0 : 1);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program in a folder the user may not write: an unpacked copy of another user's.
TEST(ProgramDirectory, AFolderTheUserMayNotWriteSendsTheFilesToTheDataFolder) {
    const TemporaryDirectory root;
    const std::string program = root.path() + "/program";
    const std::string home = root.path() + "/home";
    fs::create_directory(program);
    fs::create_directory(home);
    fs::permissions(program, fs::perms(0555));
    if (::geteuid() != 0) {
        EXPECT_EQ(UserProgramDirectory(program, nullptr, home.c_str()).path(),
                  home + "/.local/share/movira");
        return;
    }
    // Root writes anywhere; the user nobody shows the rule.
    ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(home.c_str(), nobody, nobody), 0);
    EXPECT_TRUE(holds_as_nobody([&] {
        const UserProgramDirectory directory(program, nullptr, home.c_str());
        if (directory.path() != home + "/.local/share/movira" || fs::exists(directory.path()))
            return false;
        return directory.make_files_folder().fault == FolderFault::none &&
               fs::is_directory(home + "/.local/share/movira");
    }));
}

// The data home on a shared sticky folder, where another user made "movira" first and put a
// link to the user's own file in it: the folder is refused, and nothing is written there.
TEST(ProgramDirectory, ADataFolderAnotherUserMadeFirstIsRefused) {
    const std::optional<testing::Account> other = testing::unprivileged_account();
    if (!other) GTEST_SKIP() << "needs root and another user";
    const TemporaryDirectory shared;
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    const std::string planted = shared.path() + "/movira";
    fs::create_directory(planted);
    ASSERT_EQ(::chmod(planted.c_str(), 0777), 0);
    ASSERT_EQ(::chown(planted.c_str(), other->uid, other->gid), 0);

    const UserProgramDirectory directory("/usr/bin", shared.path().c_str(), "/home/someone");
    ASSERT_EQ(directory.path(), planted);
    EXPECT_EQ(directory.make_files_folder().fault, FolderFault::another_users);
    EXPECT_EQ(fs::status(planted).permissions(), fs::perms::all);
}

// Beside the program the same rule holds: a folder the user may write, but another user's.
TEST(ProgramDirectory, AProgramFolderOfAnotherUserIsRefused) {
    const std::optional<testing::Account> other = testing::unprivileged_account();
    if (!other) GTEST_SKIP() << "needs root and another user";
    const TemporaryDirectory program;
    ASSERT_EQ(::chown(program.path().c_str(), other->uid, other->gid), 0);
    const UserProgramDirectory directory(program.path(), nullptr, "/home/someone");
    ASSERT_EQ(directory.path(), program.path());
    EXPECT_EQ(directory.make_files_folder().fault, FolderFault::another_users);
}

}  // namespace
}  // namespace movira::platform
