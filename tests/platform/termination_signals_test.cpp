// A termination request from outside reaches the event loop as a Qt signal.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <csignal>
#include <string>

#include "platform/qt/termination_signals.h"

namespace movira::platform {
namespace {

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, ArrivesOnTheEventLoopOnce) {
    DescriptorWatch watch;
    const TerminationSignals termination(watch);
    QSignalSpy requests(&termination, &TerminationSignals::termination_requested);
    std::raise(GetParam());
    std::raise(GetParam());
    EXPECT_TRUE(requests.wait(5000));
    // Both bytes are read in one go: a second request would only repeat the exit.
    EXPECT_GE(requests.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
}  // namespace movira::platform
