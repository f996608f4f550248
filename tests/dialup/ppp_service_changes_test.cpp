// The service on a tree that changes under it, with kernel notices and with a scan on
// every listing: each change is seen at the next tick.
#include <gtest/gtest.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "changing_tree.h"
#include "dialup/change_notices.h"
#include "dialup/ppp_service.h"
#include "dialup/ras_records.h"
#include "dialup/service_ras.h"
#include "fixture_tree.h"

namespace movira::dialup {
namespace {

class ChangingTree : public ::testing::TestWithParam<Watching> {};

TEST_P(ChangingTree, EveryChangeIsSeenAtTheNextTick) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), GetParam());
    ASSERT_EQ(service.notified(), GetParam() == Watching::notices);
    for (const auto& step : kTreeChanges) {
        step.change(root);
        EXPECT_EQ(watch(service), step.expected) << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ChangingTree,
                         ::testing::Values(Watching::notices, Watching::every_listing),
                         [](const auto& test) {
                             return std::string(test.param == Watching::notices ? "KernelNotices"
                                                                                : "EveryListing");
                         });

// One tick's calls answer from one look at the files: a link going between the listing and
// the lookup of its number still has the number it had at the listing.
TEST(PppService, OneTickAnswersFromOneSnapshot) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), Watching::every_listing);
    const std::vector<Link> links = service.links();
    ASSERT_EQ(links.size(), 1u);
    fs::remove(root / "etc/ppp/peers/provider");
    const auto number = service.number(links[0].entry_name);
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(number->text, "5551234");
    EXPECT_EQ(watch(service), (Seen{{"provider", ""}}));
}

// Connections counted as a caller that never probes counts them, with room for a few
// records at once.
std::uint32_t count_without_probe(RasApi& ras) {
    std::vector<std::uint8_t> buffer(4 * 692);
    write_u32(buffer.data(), 692);
    auto bytes = static_cast<std::uint32_t>(buffer.size());
    std::uint32_t count = 0;
    return ras.RasEnumConnectionsA(buffer.data(), &bytes, &count) == kSuccess ? count : 99;
}

class CallerThatNeverProbes : public ::testing::TestWithParam<Watching> {};

TEST_P(CallerThatNeverProbes, SeesChangesAtTheNextCall) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), GetParam());
    ServiceRas ras(service);
    ASSERT_EQ(count_without_probe(ras), 1u);
    fs::remove(root / "run/ppp0.pid");
    EXPECT_EQ(count_without_probe(ras), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, CallerThatNeverProbes,
                         ::testing::Values(Watching::notices, Watching::every_listing),
                         [](const auto& test) {
                             return std::string(test.param == Watching::notices ? "KernelNotices"
                                                                                : "EveryListing");
                         });

// As an event loop takes the notices: a poll() of the handed descriptors, each ready one
// told to the notices, before the tick asks.
void take_as_a_loop(ChangeNotices& notices, const std::array<int, 2>& descriptors) {
    std::array<pollfd, 2> polled{{{descriptors[0], POLLIN, 0}, {descriptors[1], POLLIN, 0}}};
    if (poll(polled.data(), polled.size(), 0) <= 0) return;
    for (const pollfd& each : polled)
        if (each.revents != 0) notices.arrived(each.fd);
}

// Link notices come from the kernel: in a network namespace of its own, a child brings its
// loopback interface up and the notices say so, asked by the notices' own poll() or taken by
// an event loop. Unsharing needs root, as make test runs.
class InterfaceNotices : public ::testing::TestWithParam<bool> {};

TEST_P(InterfaceNotices, InterfaceGoingUpIsNoticed) {
    if (geteuid() != 0) GTEST_SKIP() << "a network namespace of its own needs root";
    const bool loop = GetParam();
    const TreeCopy root("no_link");
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNET) != 0) _exit(2);
        const RootFiles files(root.path());
        const auto notices = ChangeNotices::open(files);
        if (!notices) _exit(3);
        std::array<int, 2> descriptors{};
        if (loop) descriptors = notices->hand_to_loop();
        notices->follow({});
        if (notices->changed() != Notice::none) _exit(4);
        const int socket_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq request{};
        std::strcpy(request.ifr_name, "lo");
        if (ioctl(socket_fd, SIOCGIFFLAGS, &request) != 0) _exit(5);
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        if (ioctl(socket_fd, SIOCSIFFLAGS, &request) != 0) _exit(6);
        if (loop) {
            // Handed to a loop, the notices look for nothing themselves.
            if (notices->changed() != Notice::none) _exit(9);
            take_as_a_loop(*notices, descriptors);
        }
        if (notices->changed() != Notice::links) _exit(7);
        if (loop) take_as_a_loop(*notices, descriptors);
        _exit(notices->changed() != Notice::none ? 8 : 0);  // read once, told once
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "2 unshare, 3 open, 4 early notice, 5-6 ioctl, 7 no notice, 8 twice, 9 looked itself";
}

INSTANTIATE_TEST_SUITE_P(Ways, InterfaceNotices, ::testing::Bool(), [](const auto& test) {
    return std::string(test.param ? "TakenByALoop" : "OwnPoll");
});

// Unrelated files coming and going in a watched folder bring no new scan.
TEST(ChangeNotices, UnrelatedNamesAreNotNoticed) {
    const TreeCopy root("pon_provider");
    const RootFiles files(root.path());
    const auto notices = ChangeNotices::open(files);
    ASSERT_NE(notices, nullptr);
    files.list("run");
    files.read("etc/ppp/options");
    notices->follow(files.take_touched());
    put(root / "run/sshd.pid", "77\n");
    put(root / "etc/ppp/resolv.conf", "nameserver 10.0.0.1\n");
    EXPECT_EQ(notices->changed(), Notice::none);
    put(root / "run/ppp3.pid", "77\n");
    EXPECT_EQ(notices->changed(), Notice::links);
    put(root / "etc/ppp/options", "lock\n");
    EXPECT_EQ(notices->changed(), Notice::files);
    EXPECT_EQ(notices->changed(), Notice::none);
}

}  // namespace
}  // namespace movira::dialup
