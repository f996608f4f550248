// The NetworkManager source against python3-dbusmock's NetworkManager on a private bus,
// seen as the metering clock sees it: through the dial-up services of both.
#include "networkmanager/network_manager_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/metering_clock.h"
#include "dialup/combined_service.h"
#include "dialup/ppp_service.h"
#include "mock_network_manager.h"
#include "program/dialup_connections.h"
#include "recording_view.h"
#include "simulated_clock.h"
#include "simulated_timer.h"
#include "temporary_directory.h"

namespace movira::networkmanager {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::gsm_settings;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::MockNetworkManager;
using testing::PrivateBus;
using testing::spin_until;

constexpr float kRate = 1.5f;
// What pppd leaves on disk for the link NetworkManager started: no peer, no number.
constexpr const char* kPppdOfNetworkManager =
    MOVIRA_FIXTURES "/networkmanager/pppd_of_network_manager";
constexpr const char* kNoPppd = MOVIRA_FIXTURES "/networkmanager/no_pppd";
// NetworkManager names a ModemManager modem's device by the modem's object path.
constexpr const char* kModemPath = "/org/freedesktop/ModemManager1/Modem/0";

// Calls given time enough for a loaded test machine; the silent daemon's test alone uses
// the program's 200 ms.
constexpr NetworkManagerSource::Timing kPatient{20s, 500ms};
constexpr NetworkManagerSource::Timing kProgramTimeout{200ms, 500ms};

// The source with everything the metering clock needs around it; time 0 is a working
// Tuesday noon, every hour costs kRate and "74951234567" is billed.
class Watch final {
public:
    Watch(const QDBusConnection& bus, const char* pppd_root,
          NetworkManagerSource::Timing timing = kPatient)
        : source(bus, timing),
          pppd(pppd_root),
          both(source.service(), pppd),
          connections(both),
          clock({2026, 12, 22, 12, 0, 0, 3}),
          charge_timer(clock),
          meter(state, clock, connections, charge_timer, view) {
        QObject::connect(&source, &NetworkManagerSource::links_asked, [this] { ++rounds; });
        state.files = {directory.path(), ','};
        state.was_offline = true;
        state.main_tariff.rates_work.fill(kRate);
        state.main_tariff.rates_holiday.fill(kRate);
        state.phones = {"74951234567"};
    }

    // Until the source's list satisfies `done`.
    bool wait_for(const std::function<bool(const std::vector<DialLink>&)>& done) {
        return spin_until([&] { return done(source.links()); });
    }
    bool wait_for_link(const std::string& name, bool up) {
        return wait_for([&](const std::vector<DialLink>& list) {
            return std::any_of(list.begin(), list.end(), [&](const DialLink& link) {
                return link.name == name && link.up == up;
            });
        });
    }
    bool wait_for_no_link() {
        return wait_for([](const std::vector<DialLink>& list) { return list.empty(); });
    }
    bool wait_for_rounds(int count) {
        return spin_until([&] { return rounds >= count; });
    }

    NetworkManagerSource source;
    dialup::PppService pppd;
    dialup::CombinedService both;
    DialupConnections connections;
    int rounds = 0;

    testing::TemporaryDirectory directory;
    testing::SimulatedClock clock;
    testing::SimulatedTimer charge_timer;
    testing::RecordingView view;
    core::MeterState state;
    core::MeteringClock meter;
};

class NetworkManagerSourceTest : public ::testing::Test {
protected:
    void start_daemon() {
        daemon = std::make_unique<MockNetworkManager>(bus);
        ASSERT_TRUE(daemon->started());
    }
    void start_watch(const char* pppd_root = kNoPppd,
                     NetworkManagerSource::Timing timing = kPatient) {
        watch = std::make_unique<Watch>(bus.connect("movira"), pppd_root, timing);
        ASSERT_TRUE(watch->wait_for_rounds(1));
    }
    // A ModemManager modem on ppp0 with a connection dialling `number`, made active in `state`.
    void bring_up(const QString& id, const QString& number, unsigned state) {
        modem = daemon->add_modem("modem0", "ppp0", kModemPath);
        connection = daemon->add_connection(gsm_settings(id, number, "internet.mts.ru"));
        active = daemon->activate(modem, connection, state);
    }

    PrivateBus bus;
    std::unique_ptr<MockNetworkManager> daemon;
    std::unique_ptr<Watch> watch;
    QString modem;
    QString connection;
    QString active;
};

TEST_F(NetworkManagerSourceTest, WithoutASystemBusOnlyPppdLinksAreWatched) {
    ::testing::internal::CaptureStderr();
    Watch without_bus(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "no-bus"),
                      kPppdOfNetworkManager);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("movira: no system D-Bus: NetworkManager links are not watched\n"));
    EXPECT_THAT(without_bus.connections.list_active_connections(), ElementsAre("ppp0"));
    EXPECT_EQ(without_bus.source.calls_sent(), 0u);
}

TEST_F(NetworkManagerSourceTest, ADaemonAbsentAtTheStartIsSaidOnceAndSeenWhenItComes) {
    ::testing::internal::CaptureStderr();
    start_watch();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("movira: NetworkManager is not on the system bus: only pppd links "
                          "are watched\n"));
    EXPECT_THAT(watch->source.links(), IsEmpty());

    start_daemon();
    bring_up("МТС", "+7 (495) 123-45-67", MockNetworkManager::kActivated);
    EXPECT_TRUE(watch->wait_for_link("МТС", true));
}

TEST_F(NetworkManagerSourceTest, ADaemonWithoutActiveConnectionsIsAskedOnce) {
    start_daemon();
    start_watch();
    EXPECT_THAT(watch->source.links(), IsEmpty());
    EXPECT_EQ(watch->source.calls_sent(), 1u);
    EXPECT_THAT(watch->connections.list_active_connections(), IsEmpty());
}

TEST_F(NetworkManagerSourceTest, ABilledLinkIsChargedAtTheFirstTickAndItsPppdIsNotListedAgain) {
    start_daemon();
    start_watch(kPppdOfNetworkManager);
    EXPECT_THAT(watch->connections.list_active_connections(), ElementsAre("ppp0"));

    bring_up("МТС", "+7 (495) 123-45-67", MockNetworkManager::kActivated);
    ASSERT_TRUE(watch->wait_for_link("МТС", true));
    EXPECT_THAT(watch->connections.list_active_connections(), ElementsAre("МТС"));
    EXPECT_EQ(watch->connections.entry_phone_number("МТС"), "74951234567");
    EXPECT_EQ(watch->source.links().front().interface, "ppp0");
    EXPECT_EQ(watch->both.modem_path("МТС"), kModemPath);

    watch->meter.watch_tick();
    EXPECT_EQ(watch->state.counters.sum_connection, kRate);
    EXPECT_EQ(watch->state.counters.sum_today, kRate);
    EXPECT_TRUE(watch->view.active);
}

TEST_F(NetworkManagerSourceTest, AnUnbilledNumberAndALinkWithOnlyAnApnAreListedButNotCharged) {
    start_daemon();
    start_watch();
    const QString first = daemon->add_modem("modem0", "ppp0");
    const QString second = daemon->add_modem("modem1", "wwan0");
    daemon->activate(first, daemon->add_connection(gsm_settings("Office", "8-800-100-00-00", "")),
                     MockNetworkManager::kActivated);
    daemon->activate(second, daemon->add_connection(gsm_settings("Data", "", "internet.mts.ru")),
                     MockNetworkManager::kActivated);
    ASSERT_TRUE(watch->wait_for_link("Data", true));
    ASSERT_TRUE(watch->wait_for_link("Office", true));

    EXPECT_THAT(watch->connections.list_active_connections(), ElementsAre("Office", "Data"));
    EXPECT_EQ(watch->connections.entry_phone_number("Office"), "88001000000");
    EXPECT_EQ(watch->connections.entry_phone_number("Data"), "");
    // What the numbers window shows of it.
    EXPECT_EQ(watch->connections.entry_number_text("Data"), "internet.mts.ru");
    EXPECT_EQ(watch->connections.entry_number_text("Office"), "8-800-100-00-00");
    watch->meter.watch_tick();
    EXPECT_EQ(watch->state.counters.sum_connection, 0.0f);
    EXPECT_FALSE(watch->charge_timer.running());
}

TEST_F(NetworkManagerSourceTest, APhoneOverBluetoothDunIsSeenAndABluetoothNetworkIsNot) {
    start_daemon();
    start_watch();
    const auto bluetooth = [](const QString& id, const QString& kind) {
        return ConnectionSettings{
            {"connection", QVariantMap{{"id", id}, {"type", "bluetooth"}, {"uuid", id}}},
            {"bluetooth", QVariantMap{{"type", kind}}},
            {"gsm", QVariantMap{{"number", "+7 (495) 123-45-67"}}}};
    };
    // The network link first: the round that sees the modem link has seen it too.
    daemon->activate(daemon->add_modem("phone1", "bnep0"),
                     daemon->add_connection(bluetooth("Сеть телефона", "panu")),
                     MockNetworkManager::kActivated);
    daemon->activate(daemon->add_modem("phone0", "ppp0"),
                     daemon->add_connection(bluetooth("Телефон", "dun")),
                     MockNetworkManager::kActivated);
    ASSERT_TRUE(watch->wait_for_link("Телефон", true));
    EXPECT_THAT(watch->connections.list_active_connections(), ElementsAre("Телефон"));
    watch->meter.watch_tick();
    EXPECT_EQ(watch->state.counters.sum_connection, kRate);
}

TEST_F(NetworkManagerSourceTest, ANumberEditedWhileTheLinkIsUpIsTheNumberFromThenOn) {
    start_daemon();
    start_watch();
    bring_up("МТС", "8-800-100-00-00", MockNetworkManager::kActivated);
    ASSERT_TRUE(watch->wait_for_link("МТС", true));
    EXPECT_EQ(watch->connections.entry_phone_number("МТС"), "88001000000");

    daemon->update_connection(connection, gsm_settings("МТС", "+7 (495) 123-45-67", ""));
    EXPECT_TRUE(
        spin_until([&] { return watch->connections.entry_phone_number("МТС") == "74951234567"; }));
}

TEST_F(NetworkManagerSourceTest, ALinkIsChargedFromActivatedUntilItIsGone) {
    start_daemon();
    start_watch();
    bring_up("МТС", "+7 (495) 123-45-67", MockNetworkManager::kActivating);
    ASSERT_TRUE(watch->wait_for_link("МТС", false));
    EXPECT_THAT(watch->connections.list_active_connections(), IsEmpty());
    watch->meter.watch_tick();
    EXPECT_EQ(watch->state.counters.sum_connection, 0.0f);

    daemon->set_state(active, MockNetworkManager::kActivated);
    ASSERT_TRUE(watch->wait_for_link("МТС", true));
    watch->meter.watch_tick();
    EXPECT_EQ(watch->state.counters.sum_connection, kRate);
    EXPECT_TRUE(watch->charge_timer.running());

    daemon->deactivate(modem, active);
    ASSERT_TRUE(watch->wait_for_no_link());
    watch->meter.watch_tick();
    EXPECT_FALSE(watch->charge_timer.running());
    EXPECT_TRUE(watch->state.was_offline);
}

TEST_F(NetworkManagerSourceTest, ADaemonThatLeavesTakesItsLinksWith) {
    start_daemon();
    start_watch(kPppdOfNetworkManager);
    bring_up("МТС", "+7 (495) 123-45-67", MockNetworkManager::kActivated);
    ASSERT_TRUE(watch->wait_for_link("МТС", true));

    ::testing::internal::CaptureStderr();
    daemon->stop();
    ASSERT_TRUE(watch->wait_for_no_link());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("movira: NetworkManager left the system bus with a link up\n"));
    // pppd's own view of the link is all that is left: it dials no listed number.
    EXPECT_THAT(watch->connections.list_active_connections(), ElementsAre("ppp0"));
    watch->meter.watch_tick();
    EXPECT_FALSE(watch->charge_timer.running());
}

TEST_F(NetworkManagerSourceTest, ADaemonThatDoesNotAnswerIsLeftAfterTheCallTimeout) {
    start_daemon();
    start_watch(kPppdOfNetworkManager, kProgramTimeout);
    // A loaded machine may let even a quick answer outlast 200 ms; the retry asks until
    // one round is answered in time.
    bring_up("МТС", "+7 (495) 123-45-67", MockNetworkManager::kActivated);
    ASSERT_TRUE(watch->wait_for_link("МТС", true));

    // The daemon sleeps over the settings many times longer than the call timeout.
    constexpr auto kSleep = 5s;
    daemon->answer_settings_slowly(connection, std::chrono::duration<double>(kSleep).count());
    ::testing::internal::CaptureStderr();
    const auto asked = std::chrono::steady_clock::now();
    daemon->set_state(active, MockNetworkManager::kActivated);
    // A round still out from the bring-up may end with the link first; the round this
    // change asks for gives up on the sleeping daemon.
    ASSERT_TRUE(watch->wait_for_no_link());
    EXPECT_LT(std::chrono::steady_clock::now() - asked, kSleep);  // before the daemon woke
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("movira: NetworkManager does not answer: its links are not watched "
                          "until it does\n"));
    // The tick reads what the source keeps: it asks the sleeping daemon nothing.
    const std::uint64_t sent = watch->source.calls_sent();
    EXPECT_THAT(watch->connections.list_active_connections(), ElementsAre("ppp0"));
    watch->meter.watch_tick();
    EXPECT_FALSE(watch->charge_timer.running());
    EXPECT_EQ(watch->source.calls_sent(), sent);

    // Quick again: this call returns once the daemon woke and sent its late answer. The
    // link comes back only through a round asked after that, never from the late answer.
    daemon->answer_settings_slowly(connection, 0);
    const std::uint64_t sent_when_awake = watch->source.calls_sent();
    ASSERT_TRUE(watch->wait_for_link("МТС", true));
    EXPECT_GT(watch->source.calls_sent(), sent_when_awake);
    EXPECT_THAT(watch->connections.list_active_connections(), ElementsAre("МТС"));
}

}  // namespace
}  // namespace movira::networkmanager
