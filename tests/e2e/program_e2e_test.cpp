// The real program as a process of its own, on a dial-up fixture whose number is billed:
// the first minute is charged at once, a second start leaves everything alone, and every
// way of ending it from outside leaves the counters on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "case_name.h"
#include "core/meter_files.h"
#include "mock_modem_manager.h"
#include "mock_network_manager.h"
#include "other_user.h"
#include "platform/local_clock.h"
#include "program_process.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"
#include "temporary_directory.h"

namespace movira::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every wait ends as soon as its condition holds. The bound is for a loaded machine running
// the sanitized build, where NetworkManager's first round may outlast the program's 200 ms
// and its link is then seen only at the retry, 5 s later.
constexpr auto functional_timeout = 30s;
const float minute_rate = 1.5f;  // every hour of the fixture's tariffs.ini

// A tariff section `[tariff_k]` at `rate` every hour of every day.
std::string flat_tariff(int k, const char* rate) {
    const std::string name = "tariff_" + std::to_string(k);
    std::string text = "[" + name + "]\n";
    for (const char* table : {"_work", "_holiday"}) {
        text += "[" + name + table + "]\n";
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=" + rate + "\n";
    }
    return text;
}

// What a start may have touched: every file of the folder with its time, and the bytes of
// the program's own files (the copied program is only timed: it is large).
std::map<std::string, std::pair<std::string, fs::file_time_type>> snapshot(
    const TemporaryDirectory& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        const bool ini = entry.path().extension() == ".ini";
        files[name] = {ini ? folder.read_file(name) : std::string(), entry.last_write_time()};
    }
    return files;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(MOVIRA_E2E_PROGRAM, program_path(), fs::copy_options::overwrite_existing);
        fs::copy_file(MOVIRA_FIXTURES "/e2e/tariffs.ini", folder_.path() + "/tariffs.ini");
    }

    std::string program_path() const { return folder_.path() + "/movira_e2e"; }

    // The test build with no pppd link, watching the daemons of `bus`, a minute a second.
    std::unique_ptr<ProgramProcess> start_on_bus(const testing::PrivateBus& bus) {
        return start({{"MOVIRA_TEST_DIALUP_ROOT", MOVIRA_FIXTURES "/networkmanager/no_pppd"},
                      {"DBUS_SYSTEM_BUS_ADDRESS", bus.address()},
                      {"MOVIRA_TEST_CLOCK_SCALE", "60"}});
    }

    std::unique_ptr<ProgramProcess> start(const std::map<std::string, std::string>& extra = {},
                                          std::vector<std::string> arguments = {"/minsize"},
                                          const std::string& error_file = {}) {
        // The program's folder is the one its file lies in, so the copy meters there.
        std::map<std::string, std::string> environment = {
            {"QT_QPA_PLATFORM", "offscreen"},
            {"XDG_RUNTIME_DIR", runtime_.path()},
            {"MOVIRA_TEST_DIALUP_ROOT", MOVIRA_FIXTURES "/e2e/dialup"},
            // Never the machine's own bus, nor its NetworkManager.
            {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + runtime_.path() + "/no-system-bus"},
            {"LANG", "C.UTF-8"},
            {"LC_ALL", "C.UTF-8"},
        };
        for (const auto& [name, value] : extra) environment[name] = value;
        auto process =
            std::make_unique<ProgramProcess>(program_path(), arguments, environment, error_file);
        EXPECT_TRUE(process->started());
        return process;
    }

    float stored(std::string_view file, std::string_view section, std::string_view key) const {
        return storage::read_amount(
            storage::read_profile_string(folder_.path(), file, section, key, ""));
    }
    float day_amount() const { return stored("config.ini", "summa", "summa_2"); }
    float month_amount() const { return stored("config.ini", "summa", "summa_3"); }
    float saved_year() const { return stored("config.ini", "calendar", "year"); }
    float todays_archive_entry() const {
        const platform::LocalTime now = platform::SystemClock().now();
        return stored("archive.ini", "archive", core::archive_key(now.day, now.month, now.year));
    }

    // A functional wait, not a timing: the charge comes about a second after the start.
    // The saved date is written after the amounts, so a charge is whole once it is there.
    bool wait_for_day_amount(float at_least) const {
        const auto deadline = std::chrono::steady_clock::now() + functional_timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (day_amount() >= at_least && saved_year() > 0) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // The next rise of the day's amount, once whole: the price of the step charged since the
    // last one seen. Nothing when none comes in time.
    std::optional<float> next_rise(float& last) const {
        const auto deadline = std::chrono::steady_clock::now() + functional_timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const float now = day_amount(); now != last && saved_year() > 0)
                return now - std::exchange(last, now);
            std::this_thread::sleep_for(5ms);
        }
        return std::nullopt;
    }

    // Whether the steps come to be charged at `rate` and the one after is too. A change
    // reaches the next step but one at the latest: one may be charged while it is on its way.
    bool steps_settle_at(float rate, float& last) const {
        const auto at_rate = [rate](std::optional<float> rise) {
            return rise && std::abs(*rise - rate) < 0.001f;
        };
        for (int rises = 0; rises < 2; ++rises)
            if (at_rate(next_rise(last))) return at_rate(next_rise(last));
        return false;
    }

    // The socket a running copy listens on in `folder`; empty when there is none.
    static std::string socket_in(const std::string& folder) {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_socket()) return entry.path().string();
        return {};
    }

    TemporaryDirectory folder_;
    TemporaryDirectory runtime_;  // the user's runtime directory: the socket
    TemporaryDirectory logs_;     // what the programs said on stderr
};

TEST_F(ProgramTest, ChargesTheFirstMinuteAtOnceAndASecondStartTouchesNothing) {
    const auto first = start();
    ASSERT_TRUE(wait_for_day_amount(minute_rate));
    EXPECT_EQ(month_amount(), minute_rate);
    EXPECT_EQ(todays_archive_entry(), minute_rate);

    // The program runs for weeks: an old lock of a live copy is no stale lock.
    fs::last_write_time(folder_.path() + "/.movira.lock",
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
    const auto before = snapshot(folder_);
    const auto second = start();
    EXPECT_EQ(second->wait_for_exit(functional_timeout), 0);
    EXPECT_EQ(snapshot(folder_), before);
    EXPECT_TRUE(first->running());
}

TEST_F(ProgramTest, StartsAgainAfterBeingKilledAndMetersOn) {
    {
        const auto killed = start();
        ASSERT_TRUE(wait_for_day_amount(minute_rate));
        killed->send(SIGKILL);
    }
    // The lock of the killed copy is stale: the new one runs, sees the connection as new
    // and charges its first minute on top of the stored amount.
    const auto restarted = start();
    EXPECT_TRUE(wait_for_day_amount(2 * minute_rate));
    EXPECT_TRUE(restarted->running());
}

TEST_F(ProgramTest, TheAcceleratedClockOfTheTestBuildChargesAMinuteEverySecond) {
    const auto process = start({{"MOVIRA_TEST_CLOCK_SCALE", "60"}});
    EXPECT_TRUE(wait_for_day_amount(3 * minute_rate));
}

// A link NetworkManager brought up, with no pppd link at all: the charge can come from
// NetworkManager's link alone.
struct NetworkManagerLink {
    const char* name;
    const char* ip_interface;
    const char* id;
    const char* number;
    const char* apn;
    const char* billed_links;  // appended to tariffs.ini
};

class NetworkManagerLinkTest : public ProgramTest,
                               public ::testing::WithParamInterface<NetworkManagerLink> {};

TEST_P(NetworkManagerLinkTest, IsCharged) {
    const NetworkManagerLink& link = GetParam();
    std::ofstream(folder_.path() + "/tariffs.ini", std::ios::app) << link.billed_links;
    testing::PrivateBus bus;
    testing::MockNetworkManager daemon(bus);
    ASSERT_TRUE(daemon.started());
    const QString modem = daemon.add_modem("modem0", link.ip_interface);
    daemon.activate(modem,
                    daemon.add_connection(testing::gsm_settings(link.id, link.number, link.apn)),
                    testing::MockNetworkManager::kActivated);

    const auto process =
        start({{"MOVIRA_TEST_DIALUP_ROOT", MOVIRA_FIXTURES "/networkmanager/no_pppd"},
               {"DBUS_SYSTEM_BUS_ADDRESS", bus.address()}});
    EXPECT_TRUE(wait_for_day_amount(minute_rate));
    EXPECT_TRUE(process->running());
}

INSTANTIATE_TEST_SUITE_P(
    Links, NetworkManagerLinkTest,
    ::testing::Values(NetworkManagerLink{"BilledByItsNumber", "ppp0", "Спутник", "555-12-34", "",
                                         ""},
                      // A mobile link with an APN and no number at all: billed by its name.
                      NetworkManagerLink{"WithoutANumberBilledByItsName", "wwan0", "МТС", "",
                                         "internet.mts.ru", "[billed_links]\ni=1\n1=МТС\n"}),
    CaseName());

// The tariff follows the modem serving the link, on one bus that carries both daemons: the
// operator's, roaming's while the modem roams, the main one once ModemManager has gone, the
// operator's again when it comes back. A minute a second: every rise is one step.
TEST_F(ProgramTest, TheTariffOfALinkFollowsItsModemMidCall) {
    std::ofstream(folder_.path() + "/tariffs.ini", std::ios::app)
        << "[billed_links]\ni=1\n1=МТС\n"
        << flat_tariff(1, "2") << flat_tariff(2, "6")
        << "[operator_tariffs]\n25001=1\n[roaming]\ntariff=2\n";
    testing::PrivateBus bus;
    testing::MockNetworkManager network_manager(bus);
    auto modem_manager = std::make_unique<testing::MockModemManager>(bus);
    ASSERT_TRUE(network_manager.started() && modem_manager->started());
    const testing::MockModemManager::ModemSetup setup{"wwan0", "25001", "MTS RUS"};
    const QString modem = modem_manager->add_modem(setup);
    network_manager.activate(
        network_manager.add_modem("modem0", "wwan0"),
        network_manager.add_connection(testing::gsm_settings("МТС", "", "internet.mts.ru")),
        testing::MockNetworkManager::kActivated);

    const auto process = start_on_bus(bus);
    float last = 0;
    EXPECT_TRUE(steps_settle_at(2, last)) << "the operator's tariff";

    modem_manager->set_3gpp(modem, "RegistrationState", testing::MockModemManager::kRoaming);
    EXPECT_TRUE(steps_settle_at(6, last)) << "roaming's";
    modem_manager->set_3gpp(modem, "RegistrationState", testing::MockModemManager::kHome);
    EXPECT_TRUE(steps_settle_at(2, last)) << "the operator's once home";

    modem_manager->stop();
    EXPECT_TRUE(steps_settle_at(minute_rate, last)) << "the main tariff without ModemManager";
    modem_manager = std::make_unique<testing::MockModemManager>(bus);
    ASSERT_TRUE(modem_manager->started());
    modem_manager->add_modem(setup);
    EXPECT_TRUE(steps_settle_at(2, last)) << "the operator's when it is back";
    EXPECT_TRUE(process->running());
}

// A link's byte counter as the kernel shows it: the count and a line end, in place.
void write_count(const std::string& path, std::uint64_t count) {
    std::ofstream(path, std::ios::trunc) << count << '\n';
}

// Both counters of an interface, never seen half changed: the received one is emptied first,
// so a tick between the two writes reads no count rather than a new one beside an old one.
void set_counters(const std::string& statistics, std::uint64_t received, std::uint64_t sent) {
    std::ofstream(statistics + "/rx_bytes", std::ios::trunc).flush();
    write_count(statistics + "/tx_bytes", sent);
    write_count(statistics + "/rx_bytes", received);
}

bool wait_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + functional_timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// A mobile link billed by its name and by the megabyte alone (every hour at 0), its counters
// written by hand below the dial-up root: at 2 р. a MB a begun step of 512 KiB costs 1 р.; the
// files hold the traffic after each charged step; a counter going back starts a new session
// that counts from nothing, never a negative amount; the call's line ends with its KiB.
TEST_F(ProgramTest, ChargesANetworkManagerLinkByVolume) {
    std::string tariffs;
    for (const char* table : {"tariffs_work", "tariffs_holiday"}) {
        tariffs += std::string("[") + table + "]\n";
        for (int hour = 0; hour < 24; ++hour) tariffs += std::to_string(hour) + "=0\n";
    }
    tariffs += "[billed_links]\ni=1\n1=МТС\n[volume]\nprice=2\nstep_kb=512\ndirection=both\n";
    folder_.write_file("tariffs.ini", tariffs);
    const TemporaryDirectory root;
    const std::string statistics = root.path() + "/sys/class/net/wwan0/statistics";
    fs::create_directories(statistics);
    constexpr std::uint64_t kib = 1024;
    set_counters(statistics, 10'000, 2'000);  // before the call: none of it is its traffic

    testing::PrivateBus bus;
    testing::MockNetworkManager daemon(bus);
    ASSERT_TRUE(daemon.started());
    const QString modem = daemon.add_modem("modem0", "wwan0");
    const QString active = daemon.activate(
        modem, daemon.add_connection(testing::gsm_settings("МТС", "", "internet.mts.ru")),
        testing::MockNetworkManager::kActivated);
    // A minute a second from noon, so that no midnight comes between the steps.
    const auto process = start({{"MOVIRA_TEST_DIALUP_ROOT", root.path()},
                                {"DBUS_SYSTEM_BUS_ADDRESS", bus.address()},
                                {"MOVIRA_TEST_CLOCK_SCALE", "60"},
                                {"MOVIRA_TEST_CLOCK_START", "2026-03-10T12:00:00"}});

    const auto text = [&](std::string_view file, std::string_view section, std::string_view key) {
        return storage::read_profile_string(folder_.path(), file, section, key, "");
    };
    // Two minutes on: the call's first tick, whose reading counts nothing, is well past.
    ASSERT_TRUE(wait_until([&] { return stored("config.ini", "call", "minutes") >= 2; }));
    EXPECT_EQ(text("config.ini", "traffic", "day_in"), "");
    EXPECT_EQ(day_amount(), 0);

    const std::string today = core::archive_key(10, 3, 2026);
    struct Step {
        std::uint64_t received, sent;  // the counters written
        const char* charged_kib;       // the steps charged in the period, in KiB
        float amount;                  // the day's, in rubles
        std::uint64_t day_in, day_out;
        const char* archived_kib;
    };
    const Step steps[] = {
        // 400 KiB: one step begun.
        {10'000 + 300 * kib, 2'000 + 100 * kib, "main:512", 1, 300 * kib, 100 * kib, "400"},
        // 700 KiB: a second one.
        {10'000 + 300 * kib, 2'000 + 400 * kib, "main:1024", 2, 300 * kib, 400 * kib, "700"},
        // The interface came back: 100 KiB of a new session, a step of its own.
        {100 * kib, 0, "main:1536", 3, 400 * kib, 400 * kib, "800"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.charged_kib);
        set_counters(statistics, step.received, step.sent);
        ASSERT_TRUE(wait_until([&] {
            return text("config.ini", "traffic", "charged_kib") == step.charged_kib;
        })) << folder_.read_file("config.ini");
        EXPECT_EQ(day_amount(), step.amount);
        EXPECT_EQ(text("config.ini", "traffic", "day_in"), std::to_string(step.day_in));
        EXPECT_EQ(text("config.ini", "traffic", "day_out"), std::to_string(step.day_out));
        EXPECT_EQ(text("config.ini", "traffic", "month_in"), std::to_string(step.day_in));
        EXPECT_EQ(text("config.ini", "traffic", "month_out"), std::to_string(step.day_out));
        EXPECT_EQ(text("archive.ini", "volume", today), step.archived_kib);
        EXPECT_EQ(stored("archive.ini", "archive", today), step.amount);
    }

    daemon.deactivate(modem, active);
    ASSERT_TRUE(wait_until(
        [&] { return folder_.read_file("calls.csv").find("МТС") != std::string::npos; }));
    const std::string log = folder_.read_file("calls.csv");
    EXPECT_TRUE(log.starts_with("start,end,link,number,minutes,amount,seconds,in_kib,out_kib"))
        << log;
    // The interface that came back went on with the call: one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    const std::string line = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_NE(line.find(",МТС,,"), std::string::npos) << line;
    EXPECT_NE(line.find(",3.00,"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(",400,400\n") || line.ends_with(",400,400\r\n")) << line;
    EXPECT_TRUE(process->running());
}

// A PPP bearer names the modem's serial port, never ppp0: the link's NetworkManager device
// names the modem instead, by its path.
TEST_F(ProgramTest, ALinkOnAPppBearerIsChargedAtItsModemsOperatorsTariff) {
    std::ofstream(folder_.path() + "/tariffs.ini", std::ios::app)
        << "[billed_links]\ni=1\n1=МТС\n"
        << flat_tariff(1, "2") << "[operator_tariffs]\n25001=1\n";
    testing::PrivateBus bus;
    testing::MockNetworkManager network_manager(bus);
    testing::MockModemManager modem_manager(bus);
    ASSERT_TRUE(network_manager.started() && modem_manager.started());
    const QString modem = modem_manager.add_modem({"ttyUSB0", "25001", "MTS RUS"});
    network_manager.activate(
        network_manager.add_modem("modem0", "ppp0", modem),
        network_manager.add_connection(testing::gsm_settings("МТС", "*99#", "internet.mts.ru")),
        testing::MockNetworkManager::kActivated);

    const auto process = start_on_bus(bus);
    float last = 0;
    EXPECT_TRUE(steps_settle_at(2, last)) << "the operator's tariff, not the main one";
    EXPECT_TRUE(process->running());
}

class TerminationTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(TerminationTest, SavesTheCountersAndEnds) {
    const auto process = start();
    ASSERT_TRUE(wait_for_day_amount(minute_rate));
    // Gone, so that only the save on the way out can bring it back.
    fs::remove(folder_.path() + "/config.ini");

    process->send(GetParam());
    EXPECT_EQ(process->wait_for_exit(functional_timeout), 0);
    EXPECT_EQ(day_amount(), minute_rate);
    EXPECT_EQ(month_amount(), minute_rate);
    EXPECT_EQ(todays_archive_entry(), minute_rate);
    // The socket went before the process, so the next start has no dead one to clear.
    EXPECT_EQ(socket_in(runtime_.path()), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

// Without a usable runtime folder (su, cron, ssh), the socket goes beside the files, into a
// folder of the user's alone, and the lock in the data folder still keeps a second copy out.
TEST_F(ProgramTest, WithoutARuntimeFolderTheSocketStaysBesideTheFilesAndTheLockStillHolds) {
    const std::map<std::string, std::string> no_runtime = {{"XDG_RUNTIME_DIR", ""}};
    const auto first = start(no_runtime);
    ASSERT_TRUE(wait_for_day_amount(minute_rate));
    EXPECT_NE(socket_in(folder_.path() + "/.run"), "");
    EXPECT_EQ(fs::status(folder_.path() + "/.run").permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists("/.movira.lock"));

    const auto second = start(no_runtime);
    EXPECT_EQ(second->wait_for_exit(functional_timeout), 0);
    EXPECT_TRUE(first->running());
}

// One meter per data folder: a copy started by su, ssh or cron, without the desktop's runtime
// folder, finds the desktop's copy by the lock in the data folder, says so and ends, and the
// call is logged once.
TEST_F(ProgramTest, ACopyOfAnotherSessionBesideARunningOneSaysSoAndEnds) {
    const auto desktop = start();
    ASSERT_TRUE(wait_for_day_amount(minute_rate));
    const auto before = snapshot(folder_);
    const std::string said = logs_.path() + "/second.err";
    for (const auto& session : std::vector<std::map<std::string, std::string>>{
             {{"XDG_RUNTIME_DIR", ""}}, {{"XDG_RUNTIME_DIR", logs_.path()}}}) {
        const auto second = start(session, {"/minsize"}, said);
        EXPECT_EQ(second->wait_for_exit(functional_timeout), 0);
        EXPECT_NE(logs_.read_file("second.err")
                      .find("movira: another copy meters the files in " + folder_.path()),
                  std::string::npos)
            << logs_.read_file("second.err");
    }
    // The copy without a runtime folder made the empty folder its socket would have gone to.
    auto after = snapshot(folder_);
    EXPECT_TRUE(fs::is_empty(folder_.path() + "/.run"));
    after.erase(".run");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(desktop->running());
}

// A folder another user controls is never written: the start says why and ends with 1.
TEST_F(ProgramTest, AFolderOfAnotherUserStopsTheStartWithItsReason) {
    const std::optional<Account> other = unprivileged_account();
    if (!other) GTEST_SKIP() << "needs root and another user";
    ASSERT_EQ(::chown(folder_.path().c_str(), other->uid, other->gid), 0);
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
    const auto before = snapshot(folder_);
    const std::string said = logs_.path() + "/refused.err";
    EXPECT_EQ(start({}, {"/minsize"}, said)->wait_for_exit(functional_timeout), 1);
    EXPECT_EQ(logs_.read_file("refused.err"),
              "movira: the folder " + folder_.path() +
                  " belongs to another user; nothing is written there, and the meter does not "
                  "start\n");
    EXPECT_EQ(snapshot(folder_), before);
    EXPECT_EQ(fs::status(folder_.path()).permissions(), fs::perms::all);
    EXPECT_EQ(socket_in(runtime_.path()), "");
}

TEST_F(ProgramTest, OptionsAnswerWithoutADisplayAndAnUnknownOneEndsWithTwo) {
    // No display and no Qt platform: an answering option needs neither.
    const std::map<std::string, std::string> no_display = {{"QT_QPA_PLATFORM", "none"}};
    for (const char* option : {"--where", "--help", "--version"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(start(no_display, {option})->wait_for_exit(functional_timeout), 0);
    }
    EXPECT_EQ(start(no_display, {"--no-such-option"})->wait_for_exit(functional_timeout), 2);
    EXPECT_FALSE(fs::exists(folder_.path() + "/config.ini"));
}

// The report beside a running copy: it takes no lock, so it answers, and it writes nothing.
TEST_F(ProgramTest, ReportAnswersWhileTheProgramRunsAndTouchesNothing) {
    const auto program = start();
    ASSERT_TRUE(wait_for_day_amount(minute_rate));
    const auto before = snapshot(folder_);
    const std::map<std::string, std::string> no_display = {{"QT_QPA_PLATFORM", "none"}};
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--report"},
                                                  {"--report", "--csv", "2026"},
                                                  {"--report", "--calls"}}) {
        EXPECT_EQ(start(no_display, words)->wait_for_exit(functional_timeout), 0);
    }
    EXPECT_EQ(start(no_display, {"--report", "26"})->wait_for_exit(functional_timeout), 2);
    EXPECT_EQ(snapshot(folder_), before);
    EXPECT_TRUE(program->running());
}

// A production calendar imported from the command line beside a running copy: today becomes
// a day off (or, on a weekend, a working day), and the next minute is charged at its rate.
TEST_F(ProgramTest, ACalendarImportedBesideARunningCopyIsChargedFromTheNextMinute) {
    constexpr float work_rate = 1.5f;
    constexpr float day_off_rate = 4;
    std::string tariffs = "[phones]\ni=1\n1=5551234\n";
    for (const auto& [section, rate] :
         {std::pair{"tariffs_work", "1.5"}, {"tariffs_holiday", "4"}}) {
        tariffs += std::string("[") + section + "]\n";
        for (int hour = 0; hour < 24; ++hour) tariffs += std::to_string(hour) + "=" + rate + "\n";
    }
    folder_.write_file("tariffs.ini", tariffs);
    const platform::LocalTime today = platform::SystemClock().now();
    const bool weekend = today.weekday == 1 || today.weekday == 7;
    const float rate_before = weekend ? day_off_rate : work_rate;
    const float rate_after = weekend ? work_rate : day_off_rate;

    const auto program = start({{"MOVIRA_TEST_CLOCK_SCALE", "60"}});  // a minute a second
    ASSERT_TRUE(wait_for_day_amount(rate_before));
    char day[8];
    std::snprintf(day, sizeof day, "%02d.%02d", today.month, today.day);
    logs_.write_file("calendar.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<calendar year=\"" +
                         std::to_string(today.year) + "\">\n<days>\n<day d=\"" + day + "\" t=\"" +
                         (weekend ? "3" : "1") + "\"/>\n</days>\n</calendar>\n");
    EXPECT_EQ(start({{"QT_QPA_PLATFORM", "none"}}, {"--calendar", logs_.file("calendar.xml")})
                  ->wait_for_exit(functional_timeout),
              0);

    // Each minute is one step of the day amount; a step at the new rate shows the import taken.
    const auto deadline = std::chrono::steady_clock::now() + functional_timeout;
    float last = day_amount();
    bool taken = false;
    while (!taken && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        const float now = day_amount();
        taken = now - last == rate_after;
        last = now;
    }
    EXPECT_TRUE(taken);
    EXPECT_TRUE(program->running());
}

TEST_F(ProgramTest, WherePrintsTheFolderBesideTheProgramWhenItIsWritable) {
    const std::string command = program_path() + " --where";
    FILE* output = ::popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    char line[4096] = {};
    ASSERT_NE(std::fgets(line, sizeof line, output), nullptr);
    EXPECT_EQ(::pclose(output), 0);
    EXPECT_EQ(std::string(line), folder_.path() + "\n");
}

}  // namespace
}  // namespace movira::testing
