// Only a folder of the user's own holds the files: never a link, never another user's.
#include "platform/own_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "other_user.h"
#include "temporary_directory.h"

namespace movira::platform {
namespace {

namespace fs = std::filesystem;
using testing::Account;
using testing::TemporaryDirectory;

mode_t mode_of(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

void make_folder(const std::string& path, mode_t mode) {
    fs::create_directory(path);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void give_away(const std::string& path, const std::optional<Account>& other) {
    ASSERT_EQ(::lchown(path.c_str(), other->uid, other->gid), 0);
}

struct FolderCase {
    const char* name;
    // Puts the case at `path`; `other` is another user, when the case needs one.
    void (*make)(const std::string& path, const std::optional<Account>& other);
    bool needs_other_user;
    FolderFault fault;
    mode_t mode_after;  // of what lstat sees at the path
};

class TakeOwnFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(TakeOwnFolder, TakesOnlyARealFolderOfTheUsersOwn) {
    const std::optional<Account> other = testing::unprivileged_account();
    if (GetParam().needs_other_user && !other) GTEST_SKIP() << "needs root and another user";
    const TemporaryDirectory scratch;
    const std::string path = scratch.path() + "/movira";
    GetParam().make(path, other);
    const mode_t link_mode = mode_of(path);
    ::testing::internal::CaptureStderr();
    const FolderCheck check = take_own_folder(path);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(check.fault, GetParam().fault);
    EXPECT_EQ(mode_of(path), GetParam().mode_after ? GetParam().mode_after : link_mode);
    // What is refused is left as it was; only a folder made private is said here.
    const bool made_private =
        GetParam().fault == FolderFault::none && GetParam().mode_after == 0700 && link_mode != 0700;
    EXPECT_EQ(said, made_private ? "movira: the folder " + path +
                                       " was open to other users; it is now 0700\n"
                                 : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakeOwnFolder,
    ::testing::Values(
        FolderCase{"private", [](const std::string& p, const auto&) { make_folder(p, 0700); },
                   false, FolderFault::none, 0700},
        FolderCase{"open_to_all", [](const std::string& p, const auto&) { make_folder(p, 0777); },
                   false, FolderFault::none, 0700},
        FolderCase{"readable_by_the_group",
                   [](const std::string& p, const auto&) { make_folder(p, 0750); }, false,
                   FolderFault::none, 0700},
        FolderCase{"another_users",
                   [](const std::string& p, const auto& other) {
                       make_folder(p, 0700);
                       give_away(p, other);
                   },
                   true, FolderFault::another_users, 0700},
        // Root could change its mode; it is not root's to change.
        FolderCase{"another_users_open_to_all",
                   [](const std::string& p, const auto& other) {
                       make_folder(p, 0777);
                       give_away(p, other);
                   },
                   true, FolderFault::another_users, 0777},
        FolderCase{"a_link_to_a_folder_of_the_users",
                   [](const std::string& p, const auto&) {
                       make_folder(p + ".real", 0700);
                       fs::create_directory_symlink(p + ".real", p);
                   },
                   false, FolderFault::link, 0},
        FolderCase{"a_link_to_another_users_folder",
                   [](const std::string& p, const auto& other) {
                       make_folder(p + ".theirs", 0777);
                       give_away(p + ".theirs", other);
                       fs::create_directory_symlink(p + ".theirs", p);
                   },
                   true, FolderFault::link, 0},
        FolderCase{
            "a_link_that_leads_nowhere",
            [](const std::string& p, const auto&) { fs::create_directory_symlink(p + ".gone", p); },
            false, FolderFault::link, 0},
        FolderCase{"a_file",
                   [](const std::string& p, const auto&) { ::close(::creat(p.c_str(), 0600)); },
                   false, FolderFault::not_a_folder, 0600},
        FolderCase{"missing", [](const std::string&, const auto&) {}, false,
                   FolderFault::cannot_open, 0}),
    [](const auto& each) { return std::string(each.param.name); });

// A data home that is itself a link to the user's own folder is fine: only the folder that
// holds the files is taken without following it.
TEST(TakeOwnFolder, ParentsMayBeLinks) {
    const TemporaryDirectory scratch;
    make_folder(scratch.path() + "/real", 0700);
    make_folder(scratch.path() + "/real/movira", 0700);
    fs::create_directory_symlink(scratch.path() + "/real", scratch.path() + "/data");
    EXPECT_EQ(take_own_folder(scratch.path() + "/data/movira").fault, FolderFault::none);
}

TEST(TakeOwnFolder, SaysWhyInWords) {
    EXPECT_EQ(folder_fault_text("/d/movira", {FolderFault::another_users}),
              "the folder /d/movira belongs to another user");
    EXPECT_EQ(folder_fault_text("/d/movira", {FolderFault::link}),
              "/d/movira is a link, not a folder of the user's own");
    EXPECT_EQ(folder_fault_text("/d/movira", {FolderFault::cannot_make, EACCES}),
              "cannot make the folder /d/movira: Permission denied");
}

}  // namespace
}  // namespace movira::platform
