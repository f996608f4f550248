// The ModemManager source against a ModemManager played by python3-dbusmock on a private bus.
#include "modemmanager/modem_manager_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "mock_modem_manager.h"
#include "program/modem_statuses.h"
#include "ui/modem_status.h"

namespace movira::modemmanager {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::MockModemManager;
using testing::PrivateBus;
using testing::spin_until;

// Time enough for a loaded test machine.
constexpr ModemManagerSource::Timing kPatient{20s, 500ms};

class ModemManagerSourceTest : public ::testing::Test {
protected:
    // A failed ASSERT here returns from this helper alone and the test goes on. Called again after
    // stop(), it puts a new daemon on the same bus.
    void start_daemon() {
        daemon = std::make_unique<MockModemManager>(bus);
        ASSERT_TRUE(daemon->started());
    }
    // The signal is connected before watch() so that the first one is counted. It comes even with
    // no daemon on the bus, so this also works before start_daemon(). Once per test is enough: a
    // second call would connect the counter twice.
    void start_watch() {
        QObject::connect(&source, &ModemManagerSource::modems_changed, [this] { ++changes; });
        source.watch(bus.connect("movira"));
        ASSERT_TRUE(spin_until([&] { return changes > 0; }));
    }
    // The condition is tried on the list the source holds while the loop turns; it sends no call
    // of its own, which keeps calls_sent() meaningful. False means that the time ran out.
    bool wait_for(const std::function<bool(const std::vector<Modem>&)>& done) {
        return spin_until([&] { return done(source.modems()); });
    }
    bool wait_for_modems(std::size_t count) {
        return wait_for([&](const auto& modems) { return modems.size() == count; });
    }

    // The source is declared after the bus and the daemon, so it is destroyed before them.
    PrivateBus bus;
    std::unique_ptr<MockModemManager> daemon;
    ModemManagerSource source{kPatient};
    int changes = 0;
};

TEST_F(ModemManagerSourceTest, WithoutASystemBusNothingIsAsked) {
    ::testing::internal::CaptureStderr();
    // A source of its own, made after the capture starts, so that whatever it says is caught.
    ModemManagerSource without(kPatient);
    // The address leads nowhere, so the connection is never open. Qt keeps connections by name and
    // would hand back an existing one for a name in use, hence a name of its own.
    without.watch(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "no-bus-mm"));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("movira: no system D-Bus: ModemManager's modems are not watched\n"));
    EXPECT_THAT(without.modems(), IsEmpty());
    EXPECT_EQ(without.calls_sent(), 0u);
}

TEST_F(ModemManagerSourceTest, ADaemonAbsentAtTheStartIsSaidOnceAndItsModemSeenWhenItComes) {
    ::testing::internal::CaptureStderr();
    // The watch starts before there is a daemon, so the modem added below can be seen only if the
    // source notices the daemon's arrival.
    start_watch();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("movira: ModemManager is not on the system bus: no modem is watched\n"));
    EXPECT_THAT(source.modems(), IsEmpty());

    start_daemon();
    const QString path =
        daemon->add_modem({"ppp0", "25001", "MTS RUS", MockModemManager::kHome, 64});
    ASSERT_TRUE(wait_for_modems(1));
    const Modem& modem = source.modems().front();
    EXPECT_EQ(modem.path, path.toStdString());
    EXPECT_EQ(modem.interface, "ppp0");
    EXPECT_EQ(modem.operator_code, "25001");
    EXPECT_EQ(modem.operator_name, "MTS RUS");
    EXPECT_FALSE(modem.roaming);
    EXPECT_EQ(modem.signal_percent, 64);
    EXPECT_TRUE(modem.ussd);
}

TEST_F(ModemManagerSourceTest, RoamingTheOperatorAndTheSignalFollowTheSignalsWithoutACall) {
    start_daemon();
    start_watch();
    const QString path = daemon->add_modem({"wwan0", "25001", "", MockModemManager::kHome, 50});
    ASSERT_TRUE(wait_for_modems(1));
    // Counted once the modem is fully listed. The same number at the end shows that each change
    // below was taken from the signal itself, with no property asked again.
    const std::uint64_t sent = source.calls_sent();

    daemon->set_3gpp(path, "RegistrationState", MockModemManager::kRoaming);
    // at(0) throws if the modem drops out of the list, so a change handled as a removal would not
    // pass unnoticed.
    ASSERT_TRUE(wait_for([](const auto& modems) { return modems.at(0).roaming; }));
    daemon->set_3gpp(path, "OperatorCode", "26201");
    // The escape \x1b ends at the bracket, which is no hexadecimal digit. The control character is
    // expected back as a space, with the printable "[31m" kept after it.
    daemon->set_3gpp(path, "OperatorName", "Telekom.de\x1b[31m");
    // The name is set after the code, and D-Bus keeps the order of one sender's messages, so the
    // code has arrived once the name has.
    ASSERT_TRUE(wait_for([](const auto& modems) { return modems.at(0).operator_name != ""; }));
    EXPECT_EQ(source.modems().at(0).operator_code, "26201");
    // Text from the bus is shown, never acted on.
    EXPECT_EQ(source.modems().at(0).operator_name, "Telekom.de [31m");
    daemon->set_signal(path, 20);
    ASSERT_TRUE(wait_for([](const auto& modems) { return modems.at(0).signal_percent == 20; }));
    daemon->set_3gpp(path, "RegistrationState", MockModemManager::kHome);
    ASSERT_TRUE(wait_for([](const auto& modems) { return !modems.at(0).roaming; }));
    EXPECT_EQ(source.calls_sent(), sent);
}

TEST_F(ModemManagerSourceTest, EachModemIsFoundByTheInterfaceOfTheLinkItServes) {
    start_daemon();
    start_watch();
    daemon->add_modem({"ppp0", "25001", "", MockModemManager::kHome, 70});
    const QString second =
        daemon->add_modem({"wwan1", "25099", "", MockModemManager::kRoaming, 30});
    ASSERT_TRUE(wait_for_modems(2));
    // Stops the test before the null pointer would be followed in the next lines.
    ASSERT_NE(source.modem_for_interface("wwan1"), nullptr);
    EXPECT_EQ(source.modem_for_interface("wwan1")->path, second.toStdString());
    EXPECT_TRUE(source.modem_for_interface("wwan1")->roaming);
    EXPECT_EQ(source.modem_for_interface("ppp0")->operator_code, "25001");
    EXPECT_EQ(source.modem_for_interface("ppp1"), nullptr);
    EXPECT_EQ(source.modem_for_interface(""), nullptr);

    // Only the second modem goes; the wait for a count of one shows that the ppp0 modem stays.
    daemon->remove_modem(second);
    ASSERT_TRUE(wait_for_modems(1));
    EXPECT_EQ(source.modem_for_interface("wwan1"), nullptr);
}

TEST_F(ModemManagerSourceTest, ADaemonThatLeavesTakesItsModemsAndOneThatComesBackBringsThem) {
    start_daemon();
    start_watch();
    daemon->add_modem({"ppp0", "25001", "", MockModemManager::kHome, 70});
    ASSERT_TRUE(wait_for_modems(1));

    ::testing::internal::CaptureStderr();
    // The capture begins just before the stop, so the text checked below comes from the daemon's
    // leaving and not from the start.
    daemon->stop();
    ASSERT_TRUE(wait_for_modems(0));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("movira: ModemManager left the system bus: its modems are gone\n"));

    // watch() is not called again: the same source has to pick up the new daemon. The modem
    // differs from the first in code and roaming, so an entry left over from the old daemon would
    // fail the checks.
    start_daemon();
    daemon->add_modem({"ppp0", "25002", "", MockModemManager::kRoaming, 70});
    ASSERT_TRUE(wait_for_modems(1));
    EXPECT_EQ(source.modems().front().operator_code, "25002");
    EXPECT_TRUE(source.modems().front().roaming);
}

// What the windows show of a modem: its name as the network gives it, else the database's,
// else its code.
TEST(ModemStatusesTest, AModemIsNamedByTheNetworkThenTheDatabaseThenItsCode) {
    ProviderDatabase database(MOVIRA_FIXTURES "/modemmanager/serviceproviders.xml");
    database.load();
    // The file is parsed as the loop turns, and until it is loaded no name can come from the
    // database.
    ASSERT_TRUE(spin_until([&] { return database.loaded(); }));
    // The first modem keeps "MTS RUS" although the database says "MTS" for 25001. The second has
    // no network name, so 25099 gives "Билайн". 99999 is in no entry and is shown as it is, and
    // with no code either the line says there is no network. An empty interface leaves the word
    // "Модем" alone.
    const std::vector<Modem> modems = {
        {"/m/0", "ppp0", "25001", "MTS RUS", false, 70, true},
        {"/m/1", "wwan0", "25099", "", true, 31, true},
        {"/m/2", "", "99999", "", false, 0, false},
        {"/m/3", "", "", "", false, 5, false},
    };
    const std::vector<ui::ModemStatus> statuses = modem_statuses(modems, database);
    // The loop below runs to statuses.size() and indexes lines[], which holds four texts, so
    // another count must stop the test here.
    ASSERT_EQ(statuses.size(), 4u);
    const char* const lines[] = {
        "Модем ppp0: MTS RUS, сигнал 70 %",
        "Модем wwan0: Билайн, в роуминге, сигнал 31 %",
        "Модем: 99999, сигнал 0 %",
        "Модем: нет сети, сигнал 5 %",
    };
    for (std::size_t i = 0; i < statuses.size(); ++i)
        EXPECT_EQ(ui::modem_status_line(statuses[i]).toStdString(), lines[i]);
}

}  // namespace
}  // namespace movira::modemmanager
