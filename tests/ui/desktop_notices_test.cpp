// The notices as the desktop's notifications: python3-dbusmock's notification daemon on a
// private session bus takes the Notify calls, and its ActionInvoked signal opens the window
// the notice offers. Without the daemon, or when it refuses, the program's own window shows.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#include "main_window_fixture.h"
#include "mock_network_manager.h"
#include "program_process.h"
#include "ui/limit_window.h"
#include "ui/numbers_window.h"

namespace movira::ui {
namespace {

const QString daemon_name = "org.freedesktop.Notifications";
const QString daemon_path = "/org/freedesktop/Notifications";
const QString mock_interface = "org.freedesktop.DBus.Mock";

// One Notify call as the daemon took it.
struct NotifyCall {
    QString app_name, app_icon, summary, body;
    QStringList actions;
    QVariantMap hints;
};

// python3-dbusmock's notification_daemon template on the test's bus.
class MockNotificationDaemon final {
public:
    explicit MockNotificationDaemon(const testing::PrivateBus& bus)
        : control_(bus.connect("notification-daemon-control")),
          daemon_(std::make_unique<testing::ProgramProcess>(
              "/usr/bin/python3",
              std::vector<std::string>{"-m", "dbusmock", "--session", "--template",
                                       "notification_daemon"},
              std::map<std::string, std::string>{{"DBUS_SESSION_BUS_ADDRESS", bus.address()}})) {
        started_ = testing::spin_until([this] {
            return control_.interface() &&
                   control_.interface()->isServiceRegistered(daemon_name).value();
        });
    }
    bool started() const { return started_; }

    std::vector<NotifyCall> notify_calls() {
        const QDBusMessage reply =
            call(mock_interface, "GetMethodCalls", {QStringLiteral("Notify")});
        std::vector<NotifyCall> calls;
        const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            qulonglong when = 0;
            QVariantList values;
            list.beginStructure();
            list >> when >> values;
            list.endStructure();
            if (values.size() != 8) continue;
            calls.push_back({values[0].toString(), values[2].toString(), values[3].toString(),
                             values[4].toString(), values[5].toStringList(),
                             qdbus_cast<QVariantMap>(values[6])});
        }
        list.endArray();
        return calls;
    }

    // The user clicks the notification of `id` (its action `key`).
    void invoke_action(uint id, const QString& key) {
        call(mock_interface, "EmitSignal",
             {daemon_name, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
              QVariant::fromValue(QVariantList{id, key})});
    }

    // Notify answers with an error from now on.
    void refuse_notifications() {
        call(mock_interface, "AddMethod",
             {daemon_name, QStringLiteral("Notify"), QStringLiteral("susssasa{sv}i"),
              QStringLiteral("u"),
              QStringLiteral("raise dbus.exceptions.DBusException('full', name="
                             "'org.freedesktop.DBus.Error.LimitsExceeded')")});
    }

    // Notify signals a click on the notification before it answers with its id, as a click
    // could come before the answer is read.
    void click_before_answering(uint id, const QString& key) {
        call(mock_interface, "AddMethod",
             {daemon_name, QStringLiteral("Notify"), QStringLiteral("susssasa{sv}i"),
              QStringLiteral("u"),
              QStringLiteral("self.EmitSignal('%1', 'ActionInvoked', 'us', [dbus.UInt32(%2), "
                             "'%3'])\nret = dbus.UInt32(%2)")
                  .arg(daemon_name)
                  .arg(id)
                  .arg(key)});
    }

private:
    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(daemon_name, daemon_path, interface, method);
        message.setArguments(arguments);
        return control_.call(message, QDBus::Block, 30000);
    }

    QDBusConnection control_;
    std::unique_ptr<testing::ProgramProcess> daemon_;
    bool started_ = false;
};

template <class Window>
bool is(QWidget* widget) {
    return qobject_cast<Window*>(widget) != nullptr;
}

class DesktopNoticesTest : public MainWindowTest {
protected:
    DesktopNoticesTest() {
        session_bus_ = [this] { return bus_.connect("movira-notices"); };
    }

    void start_daemon() {
        daemon_.emplace(bus_);
        ASSERT_TRUE(daemon_->started());
    }

    std::vector<NotifyCall> wait_for_notify_calls(std::size_t count) {
        std::vector<NotifyCall> calls;
        EXPECT_TRUE(testing::spin_until([&] {
            calls = daemon_->notify_calls();
            return calls.size() >= count;
        }));
        return calls;
    }

    // Whether `act` leads to a modal window that `opens` accepts; the window is closed again.
    static bool opens_modal(const std::function<void()>& act,
                            const std::function<bool(QWidget*)>& opens) {
        bool opened = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!opens(modal)) return;
            opened = true;
            modal->close();
        });
        watch.start();
        act();
        return testing::spin_until([&] { return opened; }, std::chrono::seconds(10));
    }

    testing::PrivateBus bus_;
    std::optional<MockNotificationDaemon> daemon_;
};

// The start without a billed number, done at the event loop's first turn.
constexpr TimerIntervals settling_at_once{1000, 60000, 0};

TEST_F(DesktopNoticesTest, TheFirstStartNoticeIsANotificationWhoseClickOpensTheNumbersWindow) {
    start_daemon();
    const auto window = make_window({"/minsize"}, settling_at_once);
    const std::vector<NotifyCall> calls = wait_for_notify_calls(1);
    ASSERT_EQ(calls.size(), 1u);
    const NotifyCall& notice = calls[0];
    EXPECT_EQ(notice.app_name, "Мовира");
    EXPECT_EQ(notice.app_icon, "io.github.movira.Movira");
    EXPECT_EQ(notice.summary, "Мовира ничего не считает");
    EXPECT_TRUE(notice.body.startsWith("Пока не задан ни один платный номер"))
        << notice.body.toStdString();
    ASSERT_GE(notice.actions.size(), 2);
    EXPECT_EQ(notice.actions[0], "default");
    EXPECT_EQ(notice.hints.value("urgency").toInt(), 1);
    EXPECT_TRUE(shown_notices().empty());
    // The mock numbers its notifications from 1.
    EXPECT_TRUE(opens_modal([&] { daemon_->invoke_action(1, "default"); }, is<NumbersWindow>));
}

struct WarningCase {
    const char* limit;
    const char* summary;
    int urgency;
};

std::ostream& operator<<(std::ostream& out, const WarningCase& c) { return out << c.summary; }

class LimitNotificationTest : public DesktopNoticesTest,
                              public ::testing::WithParamInterface<WarningCase> {};

TEST_P(LimitNotificationTest, IsCriticalOnlyWhenSpentAndItsActionOpensTheLimitWindow) {
    start_daemon();
    folder_.write_file("tariffs.ini",
                       std::string(billed_tariffs) + "[limit]\nmonth=" + GetParam().limit + "\n");
    const auto window = make_fast_window();
    connect_billed_number();
    const std::vector<NotifyCall> calls = wait_for_notify_calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].summary, GetParam().summary);
    EXPECT_EQ(calls[0].hints.value("urgency").toInt(), GetParam().urgency);
    EXPECT_TRUE(calls[0].actions.contains("Предел счёта…"));
    EXPECT_TRUE(shown_notices().empty());
    EXPECT_TRUE(opens_modal([&] { daemon_->invoke_action(1, "open"); }, is<LimitWindow>));
}

// 3.25 charged at once: 81 % of 4, all of 3.
INSTANTIATE_TEST_SUITE_P(Limit, LimitNotificationTest,
                         ::testing::Values(WarningCase{"4", "Израсходовано 80 % предела", 1},
                                           WarningCase{"3", "Предел счёта исчерпан", 2}));

TEST_F(DesktopNoticesTest, AClickSignalledBeforeTheAnswerStillOpensTheWindow) {
    start_daemon();
    daemon_->click_before_answering(7, "open");
    folder_.write_file("tariffs.ini", std::string(billed_tariffs) + "[limit]\nmonth=3\n");
    const auto window = make_fast_window();
    EXPECT_TRUE(opens_modal([&] { connect_billed_number(); }, is<LimitWindow>));
    EXPECT_TRUE(shown_notices().empty());
}

TEST_F(DesktopNoticesTest, WithoutTheServiceOrWhenItRefusesTheNoticeShowsInAWindow) {
    for (const bool daemon_there : {false, true}) {
        SCOPED_TRACE(daemon_there ? "the service refuses" : "no service");
        if (daemon_there) {
            start_daemon();
            daemon_->refuse_notifications();
        }
        const auto window = make_window({"/minsize"}, settling_at_once);
        ASSERT_TRUE(QTest::qWaitFor([] { return !shown_notices().empty(); }, 10000));
        NoticeWindow* notice = shown_notices().front();
        EXPECT_EQ(notice->windowTitle(), "Мовира: Мовира ничего не считает");
        EXPECT_FALSE(notice->isModal());
        auto* act = notice->findChild<QPushButton*>("Act");
        ASSERT_NE(act, nullptr);
        EXPECT_TRUE(opens_modal([&] { act->click(); }, is<NumbersWindow>));
    }
}

}  // namespace
}  // namespace movira::ui
