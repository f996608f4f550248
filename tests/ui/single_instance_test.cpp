// One copy per user: the first start holds the lock, a later one asks it to show itself.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QString>

#include "temporary_directory.h"
#include "ui/single_instance.h"

namespace movira::ui {
namespace {

TEST(UserInstanceTest, TheFirstCopyRunsAndASecondAsksItToShowItsWindow) {
    const testing::TemporaryDirectory runtime;
    const QString directory = QString::fromStdString(runtime.path());
    UserInstance first(directory);
    ASSERT_TRUE(first.claim());
    // The spy has to exist before the second copy makes its request.
    QSignalSpy show_requests(&first, &UserInstance::show_requested);

    UserInstance second(directory);
    EXPECT_FALSE(second.claim());
    // The request arrives through the first copy's event loop, which wait runs for up to five
    // seconds.
    EXPECT_TRUE(show_requests.wait(5000));
}

// The lock belongs to the runtime directory, so two directories give two first copies.
TEST(UserInstanceTest, CopiesOfOtherUsersDoNotCount) {
    const testing::TemporaryDirectory mine;
    const testing::TemporaryDirectory theirs;
    UserInstance first(QString::fromStdString(theirs.path()));
    ASSERT_TRUE(first.claim());
    UserInstance second(QString::fromStdString(mine.path()));
    EXPECT_TRUE(second.claim());
}

TEST(UserInstanceTest, ARuntimeDirectoryThatCannotHoldTheLockDoesNotStopTheMeter) {
    UserInstance only(QStringLiteral("/nonexistent/movira-runtime"));
    // Failing to take the lock counts as being first: the meter runs without the protection
    // against a second copy.
    EXPECT_TRUE(only.claim());
}

}  // namespace
}  // namespace movira::ui
