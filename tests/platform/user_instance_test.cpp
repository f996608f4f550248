// One meter per data folder: the first start holds the lock, a later one asks it to show itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>
#include <set>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/qt/user_instance.h"
#include "temporary_directory.h"

namespace movira::platform {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// The one socket a running copy made in `directory`.
std::string socket_in(const std::string& directory) {
    for (const std::string& name : names_in(directory))
        if (name.ends_with(".socket")) return directory + "/" + name;
    return {};
}

// What a killed copy leaves: a socket file that nothing listens on any more.
void leave_dead_socket(const std::string& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

// Each copy's descriptors reach the event loop through a watch; one serves the copies of a
// test, as it would serve one process's.
class UserInstanceTest : public ::testing::Test {
protected:
    DescriptorWatch watch;
    const testing::TemporaryDirectory files;
    const testing::TemporaryDirectory runtime;
};

TEST_F(UserInstanceTest, TheFirstCopyRunsAndASecondAsksItToShowItsWindow) {
    UserInstance first(files.path(), runtime.path(), watch);
    ASSERT_TRUE(first.claim());
    QSignalSpy show_requests(&first, &UserInstance::show_requested);

    ::testing::internal::CaptureStderr();
    UserInstance second(files.path(), runtime.path(), watch);
    EXPECT_FALSE(second.claim());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("another copy meters the files in " + files.path() +
                                     "; it is asked to show its window"));
    EXPECT_TRUE(show_requests.wait(5000));
}

// The lock is the data folder's, whatever runtime folder a start has (su, ssh and cron have
// none): a copy of another session is kept out all the same, and says that it cannot show
// the first one.
TEST_F(UserInstanceTest, ASecondCopyOfAnotherSessionIsKeptOutAndSaysSo) {
    const testing::TemporaryDirectory other_runtime;
    UserInstance desktop(files.path(), runtime.path(), watch);
    ASSERT_TRUE(desktop.claim());
    // The same words twice within a minute are said once.
    ::testing::internal::CaptureStderr();
    for (const std::string& socket_folder : {other_runtime.path(), std::string()}) {
        SCOPED_TRACE(socket_folder);
        UserInstance elsewhere(files.path(), socket_folder, watch);
        EXPECT_FALSE(elsewhere.claim());
    }
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("another copy meters the files in " + files.path() +
                                     ", and it could not be asked to show its window"));
    EXPECT_TRUE(names_in(other_runtime.path()).empty());
}

// Two data folders, two meters, in one session: each start reaches the meter of its own.
TEST_F(UserInstanceTest, MetersOfOtherDataFoldersDoNotCountAndKeepTheirOwnSockets) {
    const testing::TemporaryDirectory other_files;
    UserInstance first(files.path(), runtime.path(), watch);
    ASSERT_TRUE(first.claim());
    UserInstance other(other_files.path(), runtime.path(), watch);
    ASSERT_TRUE(other.claim());
    QSignalSpy first_requests(&first, &UserInstance::show_requested);
    QSignalSpy other_requests(&other, &UserInstance::show_requested);

    UserInstance again(files.path(), runtime.path(), watch);
    EXPECT_FALSE(again.claim());
    EXPECT_TRUE(first_requests.wait(5000));
    EXPECT_EQ(other_requests.count(), 0);
}

// Without a lock the meter still runs, and stderr says that nothing keeps a second copy out.
TEST_F(UserInstanceTest, AFolderThatCannotHoldTheLockDoesNotStopTheMeterButIsSaid) {
    struct Case {
        const char* name;
        void (*make)(const std::string& lock);
    };
    const Case cases[] = {
        {"no such folder",
         [](const std::string& lock) { fs::remove(fs::path(lock).parent_path()); }},
        {"a folder in the lock's place",
         [](const std::string& lock) { fs::create_directory(lock); }},
        {"a FIFO in the lock's place",
         [](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
        // Never followed, so the file it leads to is never made.
        {"a link in the lock's place",
         [](const std::string& lock) { fs::create_symlink(lock + ".target", lock); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A folder of its own for each, since the same words are said once a minute.
        const testing::TemporaryDirectory scratch;
        const std::string folder = scratch.path() + "/files";
        fs::create_directory(folder);
        const std::string lock = folder + "/.movira.lock";
        each.make(lock);
        ::testing::internal::CaptureStderr();
        // A FIFO opened to wait for a writer would end the test here.
        ::alarm(10);
        UserInstance only(folder, runtime.path(), watch);
        EXPECT_TRUE(only.claim());
        ::alarm(0);
        EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                    ::testing::HasSubstr("a second copy would not be stopped"));
        EXPECT_FALSE(fs::exists(lock + ".target"));
    }
}

TEST_F(UserInstanceTest, AReleasedClaimLeavesNoSocketAndLetsTheNextStartIn) {
    UserInstance first(files.path(), runtime.path(), watch);
    ASSERT_TRUE(first.claim());
    first.release();
    EXPECT_TRUE(names_in(runtime.path()).empty());
    UserInstance next(files.path(), runtime.path(), watch);
    EXPECT_TRUE(next.claim());
}

TEST_F(UserInstanceTest, TheSocketIsTheUsersAloneAndGoesWithTheCopy) {
    {
        UserInstance running(files.path(), runtime.path(), watch);
        ASSERT_TRUE(running.claim());
        ASSERT_EQ(names_in(runtime.path()).size(), 1u);
        const fs::file_status socket = fs::symlink_status(socket_in(runtime.path()));
        EXPECT_EQ(socket.type(), fs::file_type::socket);
        EXPECT_EQ(socket.permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(names_in(files.path()), std::set<std::string>{".movira.lock"});
    }
    EXPECT_TRUE(names_in(runtime.path()).empty());
}

TEST_F(UserInstanceTest, TheSocketOfAKilledCopyMakesWayForTheNextOne) {
    std::string socket;
    {
        UserInstance killed(files.path(), runtime.path(), watch);
        ASSERT_TRUE(killed.claim());
        socket = socket_in(runtime.path());
    }
    leave_dead_socket(socket);
    UserInstance restarted(files.path(), runtime.path(), watch);
    ASSERT_TRUE(restarted.claim());
    QSignalSpy show_requests(&restarted, &UserInstance::show_requested);

    UserInstance second(files.path(), runtime.path(), watch);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(show_requests.wait(5000));
}

TEST_F(UserInstanceTest, LaterStartsEndWhileTheRunningCopyTakesNoRequests) {
    UserInstance busy(files.path(), runtime.path(), watch);
    ASSERT_TRUE(busy.claim());
    QSignalSpy show_requests(&busy, &UserInstance::show_requested);

    // More starts than its queue holds, with no event loop to take them: none may hang.
    for (int start = 0; start < 10; ++start) {
        UserInstance later(files.path(), runtime.path(), watch);
        EXPECT_FALSE(later.claim());
    }
    EXPECT_TRUE(show_requests.wait(5000));
}

// A running copy that could make no socket: the meter runs, and a second start still ends.
TEST_F(UserInstanceTest, ACopyWithoutASocketStillKeepsTheSecondStartOut) {
    struct Case {
        const char* name;
        std::string directory;
    };
    const Case cases[] = {
        {"socket removed", runtime.path() + "/removed"},
        // Longer than any Unix socket address can carry.
        {"path too long", runtime.path() + "/" + std::string(110, 'd')},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const testing::TemporaryDirectory own_files;
        fs::create_directory(each.directory);
        UserInstance first(own_files.path(), each.directory, watch);
        ASSERT_TRUE(first.claim());
        if (const std::string socket = socket_in(each.directory); !socket.empty())
            fs::remove(socket);
        UserInstance second(own_files.path(), each.directory, watch);
        EXPECT_FALSE(second.claim());
    }
}

}  // namespace
}  // namespace movira::platform
