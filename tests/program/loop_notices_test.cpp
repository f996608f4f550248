// The watch's kernel notices taken by Qt's event loop: every change is seen at the next tick,
// and a tick answers from what the loop took, asking the kernel nothing itself.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "changing_tree.h"
#include "dialup/ppp_service.h"
#include "dialup_connections.h"
#include "loop_notices.h"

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

// Counts the calls that reach the service.
class CountingRas final : public dialup::RasApi {
public:
    explicit CountingRas(dialup::RasApi& ras) : ras_(ras) {}

    std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                      std::uint32_t* connection_count) override {
        ++calls;
        return ras_.RasEnumConnectionsA(buffer, byte_count, connection_count);
    }
    std::uint32_t RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                         std::uint8_t* entry_buffer,
                                         std::uint32_t* entry_size) override {
        ++calls;
        return ras_.RasGetEntryPropertiesA(phonebook, entry_name, entry_buffer, entry_size);
    }

    int calls = 0;

private:
    dialup::RasApi& ras_;
};

// While the loop took no notice, a tick gives the links and the numbers it gave last without
// asking the service; the next tick after a notice asks again.
TEST(LoopNotices, AQuietTickAsksTheServiceNothing) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), dialup::Watching::notices);
    platform::DescriptorWatch descriptors;
    const LoopNotices loop(*service.notices(), descriptors);
    CountingRas counted(service);
    DialupConnections connections(counted, &service,
                                  [&service] { return service.may_answer_otherwise(); });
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

}  // namespace
}  // namespace movira
