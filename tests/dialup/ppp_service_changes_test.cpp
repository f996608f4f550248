// The service on a tree that changes under it, with kernel notices and with a scan on
// every probe: each change is seen at the next tick.
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dialup/ras_records.h"

#include "dialup/change_notices.h"
#include "dialup/ppp_service.h"
#include "fixture_tree.h"

namespace movira::dialup {
namespace {

namespace fs = std::filesystem;

void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// As an editor saves: a new file renamed over the old one.
void replace(const fs::path& path, const std::string& bytes) {
    put(path.string() + ".new", bytes);
    fs::rename(path.string() + ".new", path);
}

struct Step {
    const char* what;
    std::function<void(const TreeCopy&)> change;
    Seen expected;
};

const Seen kProvider{{"provider", "5551234"}};

const std::vector<Step> kSteps{
    {"nothing changed", [](const TreeCopy&) {}, kProvider},
    {"the peer dials another number",
     [](const TreeCopy& root) {
         replace(root / "etc/ppp/peers/provider",
                 "connect \"/usr/sbin/chat -f /etc/chatscripts/pap -T 777\"\n");
     },
     {{"provider", "777"}}},
    {"the interface goes down",
     [](const TreeCopy& root) { put(root / "sys/class/net/ppp0/flags", "0x1090\n"); },
     {}},
    {"the interface comes up",
     [](const TreeCopy& root) { put(root / "sys/class/net/ppp0/flags", "0x1091\n"); },
     {{"provider", "777"}}},
    {"the chat script dials through a prefix",
     [](const TreeCopy& root) {
         put(root / "etc/chatscripts/pap", "'' ATZ OK ATDT9,\\T CONNECT ''\n");
     },
     {{"provider", "9777"}}},
    {"the pid file goes", [](const TreeCopy& root) { fs::remove(root / "run/ppp0.pid"); }, {}},
    {"a second pppd starts under run/pppd",
     [](const TreeCopy& root) {
         put(root / "proc/1301/cmdline", std::string("pppd\0connect\0chat '' ATD42\0", 27));
         put(root / "sys/class/net/ppp1/type", "512\n");
         put(root / "sys/class/net/ppp1/flags", "0x1091\n");
         put(root / "run/pppd/ppp1.pid", "1301\n");
     },
     {{"ppp1", "42"}}},
    {"the first comes back",
     [](const TreeCopy& root) { put(root / "run/ppp0.pid", "1201\n"); },
     {{"provider", "9777"}, {"ppp1", "42"}}},
    {"the first pid now belongs to another program",
     [](const TreeCopy& root) {
         fs::remove_all(root / "proc/1201");
         put(root / "proc/1201/cmdline", std::string("/bin/bash\0", 10));
     },
     {{"ppp1", "42"}}},
};

class ChangingTree : public ::testing::TestWithParam<Watching> {};

TEST_P(ChangingTree, EveryChangeIsSeenAtTheNextTick) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), GetParam());
    ASSERT_EQ(service.notified(), GetParam() == Watching::notices);
    for (const auto& step : kSteps) {
        step.change(root);
        EXPECT_EQ(watch(service), step.expected) << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ChangingTree,
                         ::testing::Values(Watching::notices, Watching::every_probe),
                         [](const auto& test) {
                             return std::string(test.param == Watching::notices ? "KernelNotices"
                                                                                : "EveryProbe");
                         });

// One tick's calls answer from one look at the files: a link going between the probe and
// the lookup of its number still has the number it had at the probe.
TEST(PppService, OneTickAnswersFromOneSnapshot) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), Watching::every_probe);
    const auto connections = list_active_connections(service);
    ASSERT_EQ(connections.size(), 1u);
    fs::remove(root / "etc/ppp/peers/provider");
    EXPECT_EQ(entry_phone_number(service, connections[0].entry_name), "5551234");
    EXPECT_EQ(watch(service), (Seen{{"provider", ""}}));
}

// Connections counted as a caller that never probes counts them (one that merges services
// asks each with room for a few records at once).
std::uint32_t count_without_probe(RasApi& ras) {
    std::vector<std::uint8_t> buffer(4 * 692);
    write_u32(buffer.data(), 692);
    auto bytes = static_cast<std::uint32_t>(buffer.size());
    std::uint32_t count = 0;
    return ras.RasEnumConnectionsA(buffer.data(), &bytes, &count) == kSuccess ? count : 99;
}

TEST(PppService, CallerThatNeverProbesSeesChangesOnNotices) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), Watching::notices);
    ASSERT_EQ(count_without_probe(service), 1u);
    fs::remove(root / "run/ppp0.pid");
    EXPECT_EQ(count_without_probe(service), 0u);
}

TEST(PppService, CallerThatNeverProbesSeesChangesAtTheNextTickWithoutNotices) {
    const TreeCopy root("pon_provider");
    PppService service(root.path(), Watching::every_probe);
    ASSERT_EQ(count_without_probe(service), 1u);
    fs::remove(root / "run/ppp0.pid");
    EXPECT_EQ(count_without_probe(service), 1u);  // the same tick
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(count_without_probe(service), 0u);
}

// Link notices come from the kernel: in a network namespace of its own, a child brings its
// loopback interface up and the notices say so. Unsharing needs root, as make test runs.
TEST(ChangeNotices, InterfaceGoingUpIsNoticed) {
    if (geteuid() != 0) GTEST_SKIP() << "a network namespace of its own needs root";
    const TreeCopy root("no_link");
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNET) != 0) _exit(2);
        const RootFiles files(root.path());
        const auto notices = ChangeNotices::open(files);
        if (!notices) _exit(3);
        notices->follow({});
        if (notices->changed() != Notice::none) _exit(4);
        const int socket_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq request{};
        std::strcpy(request.ifr_name, "lo");
        if (ioctl(socket_fd, SIOCGIFFLAGS, &request) != 0) _exit(5);
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        if (ioctl(socket_fd, SIOCSIFFLAGS, &request) != 0) _exit(6);
        if (notices->changed() != Notice::links) _exit(7);
        _exit(notices->changed() != Notice::none ? 8 : 0);  // read once, told once
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "2 unshare, 3 open, 4 early notice, 5-6 ioctl, 7 no notice, 8 twice";
}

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
