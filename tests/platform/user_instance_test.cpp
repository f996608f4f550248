// One copy per user: the first start holds the lock, a later one asks it to show itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>
#include <set>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/user_instance.h"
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
};

TEST_F(UserInstanceTest, TheFirstCopyRunsAndASecondAsksItToShowItsWindow) {
    const testing::TemporaryDirectory runtime;
    const std::string& directory = runtime.path();
    UserInstance first(directory, watch);
    ASSERT_TRUE(first.claim());
    QSignalSpy show_requests(&first, &UserInstance::show_requested);

    UserInstance second(directory, watch);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(show_requests.wait(5000));
}

TEST_F(UserInstanceTest, CopiesOfOtherUsersDoNotCount) {
    const testing::TemporaryDirectory mine;
    const testing::TemporaryDirectory theirs;
    UserInstance first(theirs.path(), watch);
    ASSERT_TRUE(first.claim());
    UserInstance second(mine.path(), watch);
    EXPECT_TRUE(second.claim());
}

// Without a lock the meter still runs, and stderr says that nothing keeps a second copy out.
TEST_F(UserInstanceTest, AFolderThatCannotHoldTheLockDoesNotStopTheMeterButIsSaid) {
    for (const std::string folder : {"", "/nonexistent/movira-runtime"}) {
        SCOPED_TRACE(folder);
        ::testing::internal::CaptureStderr();
        UserInstance only(folder, watch);
        EXPECT_TRUE(only.claim());
        EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                    ::testing::HasSubstr("a second copy would not be stopped"));
        EXPECT_FALSE(std::filesystem::exists("/movira.lock"));
    }
}

TEST_F(UserInstanceTest, AReleasedClaimLeavesNothingAndLetsTheNextStartIn) {
    const testing::TemporaryDirectory runtime;
    UserInstance first(runtime.path(), watch);
    ASSERT_TRUE(first.claim());
    first.release();
    EXPECT_TRUE(names_in(runtime.path()).empty());
    UserInstance next(runtime.path(), watch);
    EXPECT_TRUE(next.claim());
}

TEST_F(UserInstanceTest, TheSocketIsTheUsersAloneAndGoesWithTheCopy) {
    const testing::TemporaryDirectory runtime;
    {
        UserInstance running(runtime.path(), watch);
        ASSERT_TRUE(running.claim());
        EXPECT_EQ(names_in(runtime.path()),
                  (std::set<std::string>{"movira.lock", "movira.socket"}));
        const fs::file_status socket = fs::symlink_status(runtime.path() + "/movira.socket");
        EXPECT_EQ(socket.type(), fs::file_type::socket);
        EXPECT_EQ(socket.permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_TRUE(names_in(runtime.path()).empty());
}

TEST_F(UserInstanceTest, TheSocketOfAKilledCopyMakesWayForTheNextOne) {
    const testing::TemporaryDirectory runtime;
    leave_dead_socket(runtime.path() + "/movira.socket");
    UserInstance restarted(runtime.path(), watch);
    ASSERT_TRUE(restarted.claim());
    QSignalSpy show_requests(&restarted, &UserInstance::show_requested);

    UserInstance second(runtime.path(), watch);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(show_requests.wait(5000));
}

TEST_F(UserInstanceTest, LaterStartsEndWhileTheRunningCopyTakesNoRequests) {
    const testing::TemporaryDirectory runtime;
    UserInstance busy(runtime.path(), watch);
    ASSERT_TRUE(busy.claim());
    QSignalSpy show_requests(&busy, &UserInstance::show_requested);

    // More starts than its queue holds, with no event loop to take them: none may hang.
    for (int start = 0; start < 10; ++start) {
        UserInstance later(runtime.path(), watch);
        EXPECT_FALSE(later.claim());
    }
    EXPECT_TRUE(show_requests.wait(5000));
}

// A running copy that could make no socket: the meter runs, and a second start still ends.
TEST_F(UserInstanceTest, ACopyWithoutASocketStillKeepsTheSecondStartOut) {
    const testing::TemporaryDirectory runtime;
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
        fs::create_directory(each.directory);
        UserInstance first(each.directory, watch);
        ASSERT_TRUE(first.claim());
        fs::remove(each.directory + "/movira.socket");
        UserInstance second(each.directory, watch);
        EXPECT_FALSE(second.claim());
    }
}

}  // namespace
}  // namespace movira::platform
