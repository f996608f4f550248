// The balance asked of a modem that ModemManager (python3-dbusmock) runs: the code chosen,
// the answer kept in config.ini, a timeout, a refusal.
#include "program/balance_query.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "core/iso_time.h"
#include "mock_modem_manager.h"
#include "simulated_clock.h"
#include "temporary_directory.h"

namespace movira {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::MockModemManager;
using testing::PrivateBus;
using testing::spin_until;
using ui::BalanceState;

// The answer as one text, to compare.
std::string described(const std::optional<core::BalanceAnswer>& answer) {
    // The fixed text "none" lets a missing answer be compared like any other; a present one gives
    // time, code and text joined by single spaces.
    if (!answer) return "none";
    return core::iso_date_time(answer->time) + " " + answer->code + " " + answer->text;
}

// Members are destroyed in reverse order, so the source goes before the daemon and the private bus
// it watches. Queries made by query() are handed the source, providers, files and clock, and each
// test holds them as locals that end before the fixture does.
class BalanceQueryTest : public ::testing::Test {
protected:
    // Both load() and watch() only start work here; their results come as the event loop turns,
    // which is what add_modem() waits for.
    void SetUp() override {
        daemon = std::make_unique<MockModemManager>(bus);
        ASSERT_TRUE(daemon->started());
        providers.load();
        source.watch(bus.connect("movira"));
    }
    // A modem on `code`'s network, seen by the source.
    QString add_modem(const QString& code) {
        // Waits for the modem and for the database, since choosing a code needs both: asked
        // earlier, a query could end in no_modem or no_code. The wait is for a non-empty list, so
        // it would not hold for a second modem added in the same test.
        const QString path = daemon->add_modem({"ppp0", code, "", MockModemManager::kHome, 70});
        EXPECT_TRUE(spin_until([&] { return !source.modems().empty() && providers.loaded(); }));
        return path;
    }
    // Each call builds a new query over the same folder, which is how a test plays a restart of
    // the program.
    std::unique_ptr<BalanceQuery> query(std::chrono::milliseconds timeout = 20s) {
        return std::make_unique<BalanceQuery>(source, providers, files, clock, timeout);
    }
    // True once the state is anything but waiting, so the caller still has to check which end was
    // reached; false if the wait itself ran out.
    bool wait_while_waiting(const BalanceQuery& balance) {
        return spin_until([&] { return balance.state() != BalanceState::waiting; });
    }

    PrivateBus bus;
    std::unique_ptr<MockModemManager> daemon;
    modemmanager::ModemManagerSource source{{20s, 500ms}};
    modemmanager::ProviderDatabase providers{MOVIRA_FIXTURES "/modemmanager/serviceproviders.xml"};
    testing::TemporaryDirectory folder;
    core::MeterFiles files{folder.path(), ','};
    // A fixed time, so that the moment kept with an answer can be compared exactly:
    // 2026-12-22T12:00:05.
    testing::SimulatedClock clock{testing::local_time(2026, 12, 22, 12, 0, 5)};
};

TEST_F(BalanceQueryTest, TheOperatorsCodeIsSentAndTheAnswerKeptWithItsTime) {
    const QString modem = add_modem("25099");
    // The second argument is Python run by the mock. The doubled backslash reaches Python as \n
    // inside its string, so the modem's answer holds a real line break, and the tags must come
    // through as plain text.
    daemon->answer_ussd(modem, "ret = 'Баланс: 123,45 р.\\n<b>Минуты</b>: 50'");
    auto balance = query();
    int changes = 0;
    // Connected before the first ask() so that the change to waiting is counted too.
    QObject::connect(balance.get(), &ui::BalanceService::changed, [&] { ++changes; });
    EXPECT_EQ(described(balance->last_answer()), "none");
    balance->ask();
    // No loop has turned since ask(), so the answer cannot have been taken yet and the state must
    // still be waiting.
    EXPECT_EQ(balance->state(), BalanceState::waiting);
    balance->ask();  // a second press while waiting sends nothing
    ASSERT_TRUE(wait_while_waiting(*balance));
    EXPECT_EQ(balance->state(), BalanceState::answered);
    // 25099 has *102# in the database. A list of exactly one element also proves that the second
    // press sent nothing.
    EXPECT_THAT(daemon->ussd_commands(modem), ElementsAre("*102#"));
    // One change for going to waiting and one for the answer; the press in between adds none.
    EXPECT_EQ(changes, 2);

    const std::string expected = "2026-12-22T12:00:05 *102# Баланс: 123,45 р.\n<b>Минуты</b>: 50";
    EXPECT_EQ(described(balance->last_answer()), expected);
    // The next start shows it.
    EXPECT_EQ(described(query()->last_answer()), expected);
}

TEST_F(BalanceQueryTest, TheUsersCodeInTariffsIniGoesBeforeTheDatabasesAndANonCodeIsNotSent) {
    const QString modem = add_modem("25001");
    daemon->answer_ussd(modem, "ret = 'ok'");
    // The network 25001 has *100# in the database. *111# is a code and replaces it; *111*PIN# has
    // letters to be filled in and the empty value holds nothing, so both fall back to *100#.
    const struct {
        const char* line;
        const char* sent;
    } cases[] = {{"ussd=*111#", "*111#"}, {"ussd=*111*PIN#", "*100#"}, {"ussd=", "*100#"}};
    for (const auto& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the query is made. Opening it also drops the line of the case before.
        std::ofstream(folder.file("tariffs.ini")) << "[balance]\n" << c.line << "\n";
        auto balance = query();
        balance->ask();
        ASSERT_TRUE(wait_while_waiting(*balance));
        EXPECT_EQ(balance->code(), c.sent) << c.line;
        // One modem serves all three cases, so only the last command belongs to this one.
        EXPECT_EQ(daemon->ussd_commands(modem).back().toStdString(), c.sent) << c.line;
    }
}

TEST_F(BalanceQueryTest, NoModemOrNoKnownCodeSendsNothing) {
    // The same query is used before and after the modem appears, so it must look at the source at
    // each ask() and not only when it is built.
    auto balance = query();
    balance->ask();
    EXPECT_EQ(balance->state(), BalanceState::no_modem);

    // 25020 is in the database with an empty balance code, so the network is found and only the
    // code is lacking.
    const QString modem = add_modem("25020");  // the database knows no code to send
    balance->ask();
    EXPECT_EQ(balance->state(), BalanceState::no_code);
    EXPECT_TRUE(daemon->ussd_commands(modem).isEmpty());
}

TEST_F(BalanceQueryTest, AModemThatRefusesSaysWhy) {
    const QString modem = add_modem("25001");
    // The mock raises this Python exception in place of returning an answer. Its message is what
    // refusal() must give, without the D-Bus error name.
    daemon->answer_ussd(modem,
                        "raise dbus.exceptions.DBusException('USSD session already active', "
                        "name='org.freedesktop.ModemManager1.Error.Core.WrongState')");
    auto balance = query();
    balance->ask();
    ASSERT_TRUE(wait_while_waiting(*balance));
    EXPECT_EQ(balance->state(), BalanceState::refused);
    EXPECT_EQ(balance->refusal(), "USSD session already active");
    EXPECT_EQ(described(balance->last_answer()), "none");
}

TEST_F(BalanceQueryTest, AnAnswerThatDoesNotComeInTimeEndsTheSessionAndIsNotTakenLate) {
    const QString modem = add_modem("25001");
    // The daemon is single-threaded: it answers nothing else while it sleeps.
    daemon->answer_ussd(modem, "time.sleep(2); ret = 'late'");
    // The query gives up after 300 ms while the daemon sleeps for 2 s, which leaves a wide gap
    // between the timeout and the late answer.
    auto balance = query(300ms);
    ::testing::internal::CaptureStderr();
    const auto asked = std::chrono::steady_clock::now();
    balance->ask();
    ASSERT_TRUE(wait_while_waiting(*balance));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);  // before the daemon woke
    EXPECT_EQ(balance->state(), BalanceState::timed_out);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("the modem did not answer the balance code in time"));

    // This call is answered once the daemon is awake, after its late answer went out.
    EXPECT_GE(daemon->cancels(modem), 1);
    // The condition never holds, so the loop turns for the whole 100 ms and delivers a late answer
    // already queued. Without these turns the two checks below could pass only because nothing had
    // been processed.
    spin_until([] { return false; }, 100ms);
    EXPECT_EQ(balance->state(), BalanceState::timed_out);
    EXPECT_EQ(described(balance->last_answer()), "none");
}

}  // namespace
}  // namespace movira
