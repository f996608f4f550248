#include "dialup/ppp_service.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dialup/connection_watch.h"
#include "dialup/ras_records.h"
#include "dialup/service_ras.h"
#include "fixture_tree.h"

namespace movira::dialup {
namespace {

struct TreeCase {
    const char* tree;
    Seen expected;
};

void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.tree; }

class WatchOnPppService : public ::testing::TestWithParam<TreeCase> {};

// Through the remote access calls the watch reads back what the service says.
TEST_P(WatchOnPppService, ListsDialUpLinksAndTheirNumbers) {
    PppService service(tree(GetParam().tree));
    EXPECT_EQ(watch(service), GetParam().expected);
    ServiceRas ras(service);
    EXPECT_EQ(watch_records(ras), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, WatchOnPppService,
    ::testing::Values(TreeCase{"pon_provider", {{"provider", "5551234"}}},
                      TreeCase{"pppconfig", {{"myisp", "84951234567"}}},
                      TreeCase{"inline_chat", {{"office", "2125550"}}},
                      TreeCase{"wvdial", {{"wvdial beeline", "90611"}}}, TreeCase{"pppoe", {}},
                      TreeCase{"dialling", {}}, TreeCase{"stale", {}},
                      TreeCase{"missing_script", {{"provider", ""}}},
                      TreeCase{"escape", {{"ppp0", ""}}},
                      TreeCase{"two_links", {{"provider", "5551234"}, {"Работа", "4951112233"}}},
                      TreeCase{"no_link", {}}),
    [](const auto& test) { return std::string(test.param.tree); });

TEST(PppService, ReportsHandleAndDeviceOfEachLink) {
    PppService service(tree("two_links"));
    EXPECT_EQ(service.links(), (std::vector<Link>{{1801, "provider", "/dev/modem"},
                                                  {1802, "Работа", "/dev/ttyS1"}}));
    ServiceRas ras(service);
    const auto connections = list_active_connections(ras);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[0].handle, 1801u);
    EXPECT_EQ(connections[0].device_type, "modem");
    EXPECT_EQ(connections[0].device_name, "/dev/modem");
    EXPECT_EQ(connections[1].handle, 1802u);
    EXPECT_EQ(connections[1].device_name, "/dev/ttyS1");
    EXPECT_EQ(connections[1].phonebook, "");
}

// What a PPP bearer of ModemManager names as its interface: the port as named in /dev.
TEST(PppService, NamesTheSerialPortEachLinkDialsOn) {
    PppService links(tree("two_links"));
    links.links();
    EXPECT_EQ(links.serial_port("provider"), "modem");  // the peer file's device
    EXPECT_EQ(links.serial_port("Работа"), "ttyS1");    // the command line's
    EXPECT_EQ(links.serial_port("ppp9"), "");
    PppService wvdial(tree("wvdial"));
    wvdial.links();
    EXPECT_EQ(wvdial.serial_port("wvdial beeline"), "ttyUSB0");
}

class EnumerationAtSize : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(EnumerationAtSize, ProbeAnswersTheNeedThenTheFetchFillsTheRecords) {
    const auto size = GetParam();
    PppService pppd(tree("two_links"));
    ServiceRas service(pppd);
    std::vector<std::uint8_t> buffer(2 * size);
    write_u32(buffer.data(), size);
    std::uint32_t bytes = 4;
    std::uint32_t count = 0;
    ASSERT_EQ(service.RasEnumConnectionsA(buffer.data(), &bytes, &count), kBufferTooSmall);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(bytes, 2 * size);

    ASSERT_EQ(service.RasEnumConnectionsA(buffer.data(), &bytes, &count), kSuccess);
    const std::span<const std::uint8_t> second(buffer.data() + size, size);
    EXPECT_EQ(read_u32(second.data()), size);
    EXPECT_EQ(read_u32(second.data() + rasconn::kHandle.offset), 1802u);
    const auto name = field_bytes(second, rasconn::entry_name_field(size));
    EXPECT_EQ(fixed_field_text(name.data(), name.size()), "Работа");
    const auto device = field_bytes(second, rasconn::kDeviceName);
    EXPECT_EQ(fixed_field_text(device.data(), device.size()), size == 32 ? "" : "/dev/ttyS1");
}

INSTANTIATE_TEST_SUITE_P(PublishedSizes, EnumerationAtSize,
                         ::testing::Values(692u, 676u, 412u, 32u));

TEST(PppService, RefusesRecordSizesItDoesNotKnowAndBuffersWithoutASize) {
    PppService pppd(tree("two_links"));
    ServiceRas service(pppd);
    std::vector<std::uint8_t> buffer(1000);
    write_u32(buffer.data(), 100);
    std::uint32_t bytes = 1000;
    std::uint32_t count = 0;
    EXPECT_EQ(service.RasEnumConnectionsA(buffer.data(), &bytes, &count), kInvalidSize);
    bytes = 2;
    EXPECT_EQ(service.RasEnumConnectionsA(buffer.data(), &bytes, &count), kBufferInvalid);
    EXPECT_EQ(service.RasEnumConnectionsA(nullptr, &bytes, &count), kBufferInvalid);
    EXPECT_EQ(count, 0u);
}

TEST(PppService, EntryCallsAnswerSizeNeedAndRead) {
    PppService pppd(tree("pon_provider"));
    ServiceRas service(pppd);
    std::uint32_t size = 0;
    service.RasGetEntryPropertiesA(nullptr, nullptr, nullptr, &size);
    EXPECT_EQ(size, ServiceRas::kEntryRecordSize);
    std::uint32_t unnamed = 0;  // an empty name asks for the record's size too
    EXPECT_EQ(service.RasGetEntryPropertiesA(nullptr, "", nullptr, &unnamed), kBufferTooSmall);
    EXPECT_EQ(unnamed, size);

    std::uint32_t needed = 0;
    ASSERT_EQ(service.RasGetEntryPropertiesA(nullptr, "provider", nullptr, &needed),
              kBufferTooSmall);
    ASSERT_GE(needed, rasentry::kLocalPhoneNumber.offset + rasentry::kLocalPhoneNumber.capacity);

    std::vector<std::uint8_t> entry(needed);
    write_u32(entry.data(), size + 4);
    EXPECT_EQ(service.RasGetEntryPropertiesA(nullptr, "provider", entry.data(), &needed),
              kInvalidSize);
    write_u32(entry.data(), size);
    ASSERT_EQ(service.RasGetEntryPropertiesA(nullptr, "provider", entry.data(), &needed), kSuccess);
    const auto number = field_bytes(entry, rasentry::kLocalPhoneNumber);
    EXPECT_EQ(fixed_field_text(number.data(), number.size()), "5551234");
}

struct LookupCase {
    const char* tree;
    const char* entry;
    bool found;
    std::string digits;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.tree << ": " << c.entry; }

class EntryLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(EntryLookup, FindsRunningAndConfiguredEntriesOnly) {
    const auto& c = GetParam();
    PppService service(tree(c.tree));
    const auto number = service.number(c.entry);
    EXPECT_EQ(number.has_value(), c.found);
    EXPECT_EQ(number ? platform::digits_only(number->text) : "", c.digits);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EntryLookup,
    ::testing::Values(LookupCase{"no_link", "provider", true, "5551234"},   // configured, not up
                      LookupCase{"dialling", "provider", true, "5551234"},  // running, not up
                      LookupCase{"no_link", "nowhere", false, ""},
                      LookupCase{"no_link", "../no_link/etc/ppp/peers/provider", false, ""},
                      LookupCase{"no_link", "..", false, ""},
                      LookupCase{"escape", "../../secret", false, ""},
                      LookupCase{"escape", "ppp0", true, ""},
                      LookupCase{"wvdial", "wvdial Defaults", true, "95550000"},
                      LookupCase{"wvdial", "wvdial nowhere", false, ""},
                      LookupCase{"wvdial", "", false, ""}));

// What the watch sees of a tree and why the first entry has no number, in one line:
// "ENTRY=DIGITS;... | PATH errno" with PATH relative to the root.
std::string sight(PppService& service, const std::string& root) {
    std::string line;
    const Seen seen = watch(service);
    for (const auto& [entry, digits] : seen) line += entry + "=" + digits + ";";
    if (seen.empty()) return line;
    const auto number = service.number(seen.front().first);
    const platform::FileProblem problem = number ? number->problem : platform::FileProblem{};
    const std::string path =
        problem.path.starts_with(root) ? problem.path.substr(root.size()) : problem.path;
    return line + " | " + path + " " + std::to_string(problem.error);
}

// The sight of a user outside the group that owns the dial-up files. Root reads whatever
// the permissions say, so as root a child process becomes "nobody" first.
std::string sight_without_permission(const std::string& root) {
    if (geteuid() != 0) {
        PppService service(root);
        return sight(service, root);
    }
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
        PppService service(root);
        const std::string line = sight(service, root);
        const bool written =
            write(channel[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    std::string line;
    char chunk[512];
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;) line.append(chunk, got);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? line : "child failed: " + line;
}

struct UnreadableCase {
    const char* name;
    const char* tree;
    const char* file;  // made readable by its owner only
    std::string expected;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

// Debian keeps peers and chat scripts readable by the group dip only: a user outside it
// is never charged, and the watch tells which file stood in the way.
TEST_P(UnreadableFile, GivesAnEmptyNumberAndTellsWhichFile) {
    const auto& c = GetParam();
    const TreeCopy root(c.tree);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
        std::filesystem::permissions(entry.path(), entry.is_directory()
                                                       ? std::filesystem::perms(0755)
                                                       : std::filesystem::perms(0644));
    std::filesystem::permissions(root.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(root / c.file, std::filesystem::perms::owner_read);
    if (geteuid() != 0) std::filesystem::permissions(root / c.file, std::filesystem::perms::none);

    EXPECT_EQ(sight_without_permission(root.path()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(UnreadableCase{"ChatScript", "pon_provider", "etc/chatscripts/pap",
                                     "provider=; | /etc/chatscripts/pap 13"},
                      UnreadableCase{"PeersFile", "pon_provider", "etc/ppp/peers/provider",
                                     "provider=; | /etc/ppp/peers/provider 13"},
                      UnreadableCase{"WvdialConfig", "wvdial", "etc/wvdial.conf",
                                     "wvdial beeline=; | /etc/wvdial.conf 13"},
                      UnreadableCase{"OptionsFileWhenTheNumberIsFound", "pon_provider",
                                     "etc/ppp/options", "provider=5551234; |  0"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PppService, MissingScriptIsNoProblemToReport) {
    PppService service(tree("missing_script"));
    EXPECT_EQ(sight(service, tree("missing_script")), "provider=; |  0");
}

// Reported to the window, and said on stderr in words rather than as "Invalid argument".
TEST(PppService, FifoInPlaceOfTheScriptIsReported) {
    const TreeCopy root("pon_provider");
    std::filesystem::remove(root / "etc/chatscripts/pap");
    ASSERT_EQ(::mkfifo((root / "etc/chatscripts/pap").c_str(), 0644), 0);
    PppService service(root.path());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sight(service, root.path()),
              "provider=; | /etc/chatscripts/pap " + std::to_string(EINVAL));
    EXPECT_THAT(
        ::testing::internal::GetCapturedStderr(),
        ::testing::HasSubstr("movira: cannot read " + (root / "etc/chatscripts/pap").string() +
                             ": not a regular file\n"));
}

struct FifoCase {
    const char* name;
    const char* tree;
    const char* place;
    Seen expected;
};

void PrintTo(const FifoCase& c, std::ostream* out) { *out << c.name; }

class FifoInPlaceOfAFile : public ::testing::TestWithParam<FifoCase> {};

// Another user can put a FIFO where the watch reads (a stale pid now names their pppd
// started with "file /home/them/fifo"): opening it to read would wait for a writer for ever.
TEST_P(FifoInPlaceOfAFile, TickReturnsAtOnceWithoutThatFile) {
    const auto& c = GetParam();
    const TreeCopy root(c.tree);
    const auto place = root / c.place;
    std::filesystem::remove_all(place);
    ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0);

    PppService service(root.path());
    alarm(10);  // a blocked open ends the test here rather than hanging it
    const Seen seen = watch(service);
    alarm(0);
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FifoInPlaceOfAFile,
    ::testing::Values(
        FifoCase{"PidFile", "pon_provider", "run/ppp0.pid", {}},
        FifoCase{"PidFolder", "pon_provider", "run/pppd", {{"provider", "5551234"}}},
        FifoCase{"CommandLine", "pon_provider", "proc/1201/cmdline", {}},
        FifoCase{"InterfaceType", "pon_provider", "sys/class/net/ppp0/type", {}},
        FifoCase{"InterfaceFlags", "pon_provider", "sys/class/net/ppp0/flags", {}},
        FifoCase{"OptionsFile", "pon_provider", "etc/ppp/options", {{"provider", "5551234"}}},
        FifoCase{"PeersFile", "pon_provider", "etc/ppp/peers/provider", {{"provider", ""}}},
        FifoCase{"ChatScript", "pon_provider", "etc/chatscripts/pap", {{"provider", ""}}},
        FifoCase{"WvdialConfig", "wvdial", "etc/wvdial.conf", {{"wvdial beeline", ""}}},
        FifoCase{"ParentStat", "wvdial", "proc/1401/stat", {{"wvdial", ""}}},
        FifoCase{"ParentCommandLine", "wvdial", "proc/1400/cmdline", {{"wvdial", ""}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace movira::dialup

namespace movira::dialup {
namespace {

TEST(PppService, ReadsAfreshOnEveryCall) {
    const TreeCopy root("two_links");
    PppService service(root.path());
    ASSERT_EQ(service.links().size(), 2u);
    std::filesystem::remove(root / "run/ppp0.pid");
    EXPECT_EQ(watch(service), (Seen{{"Работа", "4951112233"}}));
}

}  // namespace
}  // namespace movira::dialup

namespace movira::dialup {
namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    Seen expected;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

void write_command_line(const std::filesystem::path& path,
                        const std::vector<std::string>& arguments) {
    std::string text;
    for (const auto& argument : arguments) text += argument + '\0';
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

class PppdCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(PppdCommandLine, OptionsTakeEffectInTheOrderPppdReadsThem) {
    const TreeCopy root("pon_provider");
    write_command_line(root / "proc/1201/cmdline", GetParam().arguments);

    PppService service(root.path());
    EXPECT_EQ(watch(service), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, PppdCommandLine,
    ::testing::Values(
        CommandLineCase{"ConnectAfterCallWins",
                        {"/usr/sbin/pppd", "call", "provider", "connect", "chat '' ATDT999"},
                        {{"provider", "999"}}},
        CommandLineCase{"CallAfterConnectWins",
                        {"/usr/sbin/pppd", "connect", "chat '' ATDT999", "call", "provider"},
                        {{"provider", "5551234"}}},
        CommandLineCase{"FileOptionReadWhereItStands",
                        {"/usr/sbin/pppd", "file", "/etc/ppp/peers/provider"},
                        {{"ppp0", "5551234"}}},
        CommandLineCase{"LinknameOptionNamesTheEntry",
                        {"/usr/sbin/pppd", "call", "provider", "linkname", "home"},
                        {{"home", "5551234"}}},
        CommandLineCase{"ExecAndAttachedChatOptions",
                        {"pppd", "connect", "exec chat -T777 -f/etc/chatscripts/pap"},
                        {{"ppp0", "777"}}},
        CommandLineCase{"OtherConnectProgramGivesNoNumber",
                        {"pppd", "connect", "/etc/ppp/dial-script ATDT999"},
                        {{"ppp0", ""}}},
        CommandLineCase{"NotPppd", {"/usr/sbin/pppd-wrapper", "call", "provider"}, {}},
        CommandLineCase{"EmptyCommandLine", {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

class WvdialParent : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(WvdialParent, NamesTheEntryAfterTheDialerSectionAndReadsItsConfiguration) {
    const TreeCopy root("wvdial");
    write_command_line(root / "proc/1400/cmdline", GetParam().arguments);
    std::ofstream(root / "etc/other.conf") << "[Dialer beeline]\nPhone = 777\n";
    PppService service(root.path());
    EXPECT_EQ(watch(service), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, WvdialParent,
    ::testing::Values(
        CommandLineCase{"NamedSection", {"wvdial", "beeline"}, {{"wvdial beeline", "90611"}}},
        CommandLineCase{"NoSection", {"/usr/bin/wvdial"}, {{"wvdial Defaults", "95550000"}}},
        CommandLineCase{"ConfigOptionIsNoSection",
                        {"wvdial", "--config", "/etc/wvdial.conf", "--no-syslog"},
                        {{"wvdial Defaults", "95550000"}}},
        CommandLineCase{"NotStartedByWvdial", {"/bin/bash"}, {{"wvdial", ""}}},
        CommandLineCase{"ConfigAfterC",
                        {"wvdial", "-C", "/etc/other.conf", "beeline"},
                        {{"wvdial beeline", "777"}}},
        CommandLineCase{"ConfigAttachedToC",
                        {"wvdial", "beeline", "-C/etc/other.conf"},
                        {{"wvdial beeline", "777"}}},
        CommandLineCase{"ConfigAfterEquals",
                        {"wvdial", "--config=/etc/other.conf", "beeline"},
                        {{"wvdial beeline", "777"}}},
        CommandLineCase{"ConfigAfterLongOption",
                        {"wvdial", "--config", "/etc/other.conf", "beeline"},
                        {{"wvdial beeline", "777"}}},
        CommandLineCase{"RelativeConfigIsNotGuessed",
                        {"wvdial", "-C", "etc/other.conf", "beeline"},
                        {{"wvdial beeline", ""}}},
        CommandLineCase{"ConfigClimbingOutIsRefused",
                        {"wvdial", "--config=/etc/../../other.conf", "beeline"},
                        {{"wvdial beeline", ""}}}),
    [](const auto& test) { return std::string(test.param.name); });

// Options files that name themselves fan out: with five such lines one tick took 97 s.
TEST(PppdOptionsFiles, FileNamingItselfIsReadOnce) {
    const TreeCopy root("pon_provider");
    std::ofstream options(root / "etc/ppp/options", std::ios::app);
    for (int i = 0; i < 6; ++i) options << "file /etc/ppp/options\n";
    options.close();
    PppService service(root.path());
    alarm(10);
    const Seen seen = watch(service);
    alarm(0);
    EXPECT_EQ(seen, (Seen{{"provider", "5551234"}}));
}

TEST(PppdOptionsFiles, FileNamedTwiceTakesEffectWhereItIsFirstRead) {
    const TreeCopy root("pon_provider");
    std::ofstream(root / "etc/ppp/dial") << "connect \"chat '' ATD222\"\n";
    write_command_line(root / "proc/1201/cmdline", {"pppd", "file", "/etc/ppp/dial", "connect",
                                                    "chat '' ATD111", "file", "/etc/ppp/dial"});
    PppService service(root.path());
    EXPECT_EQ(watch(service), (Seen{{"ppp0", "111"}}));
}

TEST(PppdOptionsFiles, LongChainOfFilesIsCutShort) {
    const TreeCopy root("pon_provider");
    constexpr int kFiles = 100;
    for (int i = 0; i < kFiles; ++i) {
        std::ofstream file(root.path() + "/etc/ppp/chain" + std::to_string(i));
        if (i + 1 < kFiles) file << "file /etc/ppp/chain" << i + 1 << "\n";
        else file << "connect \"chat '' ATD333\"\n";
    }
    write_command_line(root / "proc/1201/cmdline", {"pppd", "file", "/etc/ppp/chain0"});
    PppService service(root.path());
    EXPECT_EQ(watch(service), (Seen{{"ppp0", ""}}));
}

// The link is seen; only the name its pid file gives is refused.
TEST(PppService, LinkNameWithTwoDotsIsRefused) {
    const TreeCopy root("pon_provider");
    std::ofstream(root / "run/ppp-..evil.pid") << "1201\nppp0\n";
    PppService service(root.path());
    EXPECT_EQ(watch(service), (Seen{{"provider", "5551234"}}));
    EXPECT_EQ(service.number("..evil"), std::nullopt);
}

}  // namespace
}  // namespace movira::dialup
