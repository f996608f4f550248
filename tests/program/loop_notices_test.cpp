// The watch's kernel notices taken by Qt's event loop: every change is seen at the next tick,
// and a tick answers from what the loop took, asking the kernel nothing itself.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "changing_tree.h"
#include "core/metering_clock.h"
#include "dialup/combined_service.h"
#include "dialup/ppp_service.h"
#include "networkmanager/dial_links.h"
#include "program/dialup_connections.h"
#include "program/loop_notices.h"
#include "recording_view.h"
#include "simulated_clock.h"
#include "simulated_timer.h"

namespace {
// The allocations of this test program while a test counts them.
std::atomic<bool> counting_allocations{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting_allocations.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The sanitizer brings its own forms of new; each form that pairs with the deletes below is
// replaced, so that no memory of its allocator reaches free().
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting_allocations.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace movira {
namespace {

using dialup::kProvider;
using dialup::PppService;
using dialup::replace;
using dialup::Seen;
using dialup::TreeCopy;
using dialup::watch;

TEST(LoopNotices, EveryChangeIsSeenAtTheNextTick) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), dialup::Watching::notices);
    ASSERT_NE(service.notices(), nullptr);
    platform::DescriptorWatch descriptors;
    const LoopNotices loop(*service.notices(), descriptors);
    for (const auto& step : dialup::kTreeChanges) {
        step.change(root);
        QCoreApplication::processEvents();  // the loop's wake-up before the tick
        EXPECT_EQ(watch(service), step.expected) << step.what;
    }
}

TEST(LoopNotices, ATickAnswersFromWhatTheLoopTook) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), dialup::Watching::notices);
    platform::DescriptorWatch descriptors;
    const LoopNotices loop(*service.notices(), descriptors);
    ASSERT_EQ(watch(service), kProvider);
    QCoreApplication::processEvents();
    dialup::fs::remove(root / "run/ppp0.pid");
    EXPECT_EQ(watch(service), kProvider);  // the loop has not run since
    QCoreApplication::processEvents();
    EXPECT_EQ(watch(service), Seen{});
}

// Counts the questions that reach the service.
class CountingService final : public dialup::DialupService {
public:
    explicit CountingService(dialup::DialupService& service) : service_(service) {}

    const std::vector<dialup::Link>& links() override {
        ++calls;
        return service_.links();
    }
    std::optional<dialup::EntryNumber> number(std::string_view entry_name) override {
        ++calls;
        return service_.number(entry_name);
    }
    bool may_have_changed() override { return service_.may_have_changed(); }

    int calls = 0;

private:
    dialup::DialupService& service_;
};

// While the loop took no notice, a tick gives the links and the numbers it gave last without
// asking the service; the next tick after a notice asks again.
TEST(LoopNotices, AQuietTickAsksTheServiceNothing) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), dialup::Watching::notices);
    platform::DescriptorWatch descriptors;
    const LoopNotices loop(*service.notices(), descriptors);
    CountingService counted(service);
    DialupConnections connections(counted);
    const auto tick = [&connections] {
        Seen seen;
        for (const std::string& entry : connections.list_active_connections())
            seen.emplace_back(entry, connections.entry_phone_number(entry));
        return seen;
    };
    ASSERT_EQ(tick(), kProvider);
    // The first scan added its watches, so the next one looks again.
    ASSERT_EQ(tick(), kProvider);
    QCoreApplication::processEvents();
    const int asked = counted.calls;
    EXPECT_EQ(tick(), kProvider);
    EXPECT_EQ(counted.calls, asked);

    replace(root / "etc/ppp/peers/provider",
            "connect \"/usr/sbin/chat -f /etc/chatscripts/pap -T 777\"\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(tick(), (Seen{{"provider", "777"}}));
    dialup::fs::remove(root / "run/ppp0.pid");
    QCoreApplication::processEvents();
    EXPECT_EQ(tick(), Seen{});
}

// A quiet tick of the program's own wiring, both sources and the metering clock, allocates
// nothing: it comes every second for as long as the program sits in the tray.
TEST(LoopNotices, AQuietTickAllocatesNothing) {
    const TreeCopy root("pon_provider");
    PppService pppd(root.path(), dialup::Watching::notices);
    networkmanager::DialLinks network_manager;
    network_manager.replace({{0x80000001, "МТС", "*99#", "wwan0", true, ""}});
    dialup::CombinedService both(network_manager, pppd);
    platform::DescriptorWatch descriptors;
    ASSERT_NE(both.notices(), nullptr);
    const LoopNotices loop(*both.notices(), descriptors);
    DialupConnections connections(both);
    testing::SimulatedClock clock({2026, 12, 22, 12, 0, 0, 3});
    testing::SimulatedTimer charge_timer(clock);
    testing::RecordingView view;
    core::MeterState state;
    state.was_offline = true;
    core::MeteringClock meter(state, clock, connections, charge_timer, view);
    meter.watch_tick();
    QCoreApplication::processEvents();
    meter.watch_tick();
    ASSERT_EQ(meter.links_up().size(), 2u);

    allocations = 0;
    counting_allocations = true;
    meter.watch_tick();
    counting_allocations = false;
    EXPECT_TRUE(connections.list_repeated());
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(meter.links_up().size(), 2u);
}

}  // namespace
}  // namespace movira
