// The rounds of calls against a daemon python3-dbusmock plays on a private bus.
#include "platform/qt/bus_rounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "dbusmock_daemon.h"
#include "private_bus.h"

namespace movira::platform {
namespace {

using namespace std::chrono_literals;
using Outcome = BusRounds::Outcome;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::spin_until;

const QString kService = "org.movira.Daemon";
const QString kPath = "/org/movira/Daemon";

class BusRoundsTest : public ::testing::Test {
protected:
    void start_daemon() {
        daemon = std::make_unique<testing::DbusmockDaemon>(
            bus, "daemon-control", kService,
            std::vector<std::string>{"--system", kService.toStdString(), kPath.toStdString(),
                                     kService.toStdString()});
        ASSERT_TRUE(daemon->started());
    }
    // `method` answers after `seconds`; the daemon answers nothing else meanwhile.
    void add_method(const QString& method, double seconds) {
        daemon->call(kPath, "org.freedesktop.DBus.Mock", "AddMethod",
                     {kService, method, "", "", QString("time.sleep(%1)").arg(seconds)});
    }
    void start_rounds(BusRounds::Timing timing) {
        rounds = std::make_unique<BusRounds>(
            BusRounds::Daemon{kService, "daemon does not answer", "daemon is absent"}, timing,
            [this] { ask(); }, [this](Outcome outcome) { outcomes.push_back(outcome); });
        ASSERT_TRUE(rounds->watch(bus.connect("rounds")));
        rounds->refresh();
    }
    void ask() {
        const QStringList methods = asked++ == 0 ? first_round : later_rounds;
        for (const QString& method : methods)
            rounds->send(QDBusMessage::createMethodCall(kService, kPath, kService, method),
                         [this, method](const QDBusMessage&) { answers << method; });
    }
    bool wait_for_outcomes(std::size_t count) {
        return spin_until([&] { return outcomes.size() >= count; });
    }

    testing::PrivateBus bus;
    std::unique_ptr<testing::DbusmockDaemon> daemon;
    std::unique_ptr<BusRounds> rounds;
    QStringList first_round{"Quick"};
    QStringList later_rounds{"Quick"};
    int asked = 0;
    QStringList answers;
    std::vector<Outcome> outcomes;
};

TEST_F(BusRoundsTest, RefreshesWhileARoundIsOutAskOnceMoreAfterIt) {
    start_daemon();
    add_method("Quick", 0.3);
    start_rounds({20s, 5s});
    rounds->refresh();
    rounds->refresh();
    ASSERT_TRUE(wait_for_outcomes(2));
    EXPECT_FALSE(rounds->asking());
    EXPECT_THAT(outcomes, ElementsAre(Outcome::answered, Outcome::answered));
    EXPECT_THAT(answers, ElementsAre("Quick", "Quick"));
    EXPECT_EQ(rounds->calls_sent(), 2u);
}

TEST_F(BusRoundsTest, AnUnansweredRoundHandsOnNothingAndIsAskedAgainAfterTheRetry) {
    start_daemon();
    add_method("Slow", 0.5);
    add_method("Quick", 0);
    // The quick call waits behind the slow one in the daemon and runs out of time too.
    first_round = {"Slow", "Quick"};
    ::testing::internal::CaptureStderr();
    start_rounds({100ms, 200ms});
    // Retries that find the daemon still asleep are unanswered too, until one is answered.
    ASSERT_TRUE(
        spin_until([&] { return !outcomes.empty() && outcomes.back() == Outcome::answered; }));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("movira: daemon does not answer\n"));
    EXPECT_EQ(outcomes.front(), Outcome::unanswered);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::answered), 1);
    EXPECT_THAT(answers, ElementsAre("Quick"));
    EXPECT_EQ(rounds->calls_sent(), outcomes.size() + 1);
}

}  // namespace
}  // namespace movira::platform
