// The watch's kernel notices taken by Qt's event loop: every change is seen at the next tick,
// and a tick answers from what the loop took, asking the kernel nothing itself.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "changing_tree.h"
#include "dialup/ppp_service.h"
#include "loop_notices.h"

namespace movira {
namespace {

using dialup::kProvider;
using dialup::PppService;
using dialup::Seen;
using dialup::TreeCopy;
using dialup::watch;

TEST(LoopNotices, EveryChangeIsSeenAtTheNextTick) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), dialup::Watching::notices);
    ASSERT_NE(service.notices(), nullptr);
    const LoopNotices loop(*service.notices());
    for (const auto& step : dialup::kTreeChanges) {
        step.change(root);
        QCoreApplication::processEvents();  // the loop's wake-up before the tick
        EXPECT_EQ(watch(service), step.expected) << step.what;
    }
}

TEST(LoopNotices, ATickAnswersFromWhatTheLoopTook) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), dialup::Watching::notices);
    const LoopNotices loop(*service.notices());
    ASSERT_EQ(watch(service), kProvider);
    QCoreApplication::processEvents();
    dialup::fs::remove(root / "run/ppp0.pid");
    EXPECT_EQ(watch(service), kProvider);  // the loop has not run since
    QCoreApplication::processEvents();
    EXPECT_EQ(watch(service), Seen{});
}

}  // namespace
}  // namespace movira
