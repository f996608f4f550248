// The program's descriptors waited on through one epoll descriptor: each ready one is told to
// its owner at the loop's next turn, as a notifier of its own would tell it.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/qt/descriptor_watch.h"

namespace movira::platform {
namespace {

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(ends.data()), 0); }
    ~Pipe() {
        for (const int end : ends) ::close(end);
    }
    void fill() const { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
    void drain() const {
        char byte;
        EXPECT_EQ(::read(ends[0], &byte, 1), 1);
    }
    int read_end() const { return ends[0]; }
    std::array<int, 2> ends{-1, -1};
};

// A watch made when the process may open no more descriptors: epoll_create1 fails, and each
// descriptor then gets a notifier of its own.
void make_without_epoll(std::optional<DescriptorWatch>& watch) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowest_free, 0);
    ::close(lowest_free);
    rlimit none = saved;
    none.rlim_cur = rlim_t(lowest_free);
    ::testing::internal::CaptureStderr();  // its file is opened before the limit
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    EXPECT_LT(::epoll_create1(EPOLL_CLOEXEC), 0);
    watch.emplace();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ::testing::internal::GetCapturedStderr();
}

// Three pipes in one watch, with epoll and without; each call to a pipe's owner is written
// down by its name.
class DescriptorWatchTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) watch.emplace();
        else make_without_epoll(watch);
    }
    void name_each() {
        for (std::size_t i = 0; i < pipes.size(); ++i)
            watch->add(pipes[i].read_end(), [this, i] { told.push_back(names[i]); });
    }
    // What the loop's next turns tell, in the order told.
    std::vector<std::string> turns(int count = 3) {
        told.clear();
        for (int turn = 0; turn < count; ++turn) QCoreApplication::processEvents();
        return told;
    }

    const std::array<std::string, 3> names{"a", "b", "c"};
    const std::array<Pipe, 3> pipes;
    std::optional<DescriptorWatch> watch;
    std::vector<std::string> told;
};

using Told = std::vector<std::string>;

TEST_P(DescriptorWatchTest, NothingReadyTellsNothing) {
    name_each();
    EXPECT_EQ(turns(), Told{});
}

TEST_P(DescriptorWatchTest, OneReadyIsToldToItsOwnerAtTheNextTurn) {
    name_each();
    pipes[1].fill();
    EXPECT_EQ(turns(1), Told{"b"});
    pipes[1].drain();
    EXPECT_EQ(turns(), Told{});
}

// Level-triggered: what an owner leaves unread is told again at every turn.
TEST_P(DescriptorWatchTest, ADescriptorLeftReadableIsToldAgain) {
    name_each();
    pipes[0].fill();
    EXPECT_EQ(turns(3), (Told{"a", "a", "a"}));
}

TEST_P(DescriptorWatchTest, TwoReadyAreBothToldInOneTurn) {
    name_each();
    pipes[0].fill();
    pipes[2].fill();
    Told once = turns(1);
    std::ranges::sort(once);
    EXPECT_EQ(once, (Told{"a", "c"}));
}

// The single-instance lock is released from inside a termination signal's call. Here each of
// two ready owners takes both out when told: whichever is told first, the other is not, in that
// turn or later, though both stay readable.
TEST_P(DescriptorWatchTest, OneRemovedWhileReadyIsNotToldAfter) {
    int count = 0;
    const auto remove_both = [&] {
        ++count;
        for (const Pipe& each : pipes) watch->remove(each.read_end());
    };
    for (const Pipe& each : pipes) {
        watch->add(each.read_end(), remove_both);
        each.fill();
    }
    turns();
    EXPECT_EQ(count, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DescriptorWatchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& epoll) {
                             return epoll.param ? "Epoll" : "NotifierEach";
                         });

}  // namespace
}  // namespace movira::platform
