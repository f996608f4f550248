// The notices of a notification area coming and going: a StatusNotifierItem watcher's name on
// the test's own session bus, and a real XEmbed tray (trayer) under the test's X server, after
// whose notices Qt's answer is the new one. Run by tray_host_notices_test.sh.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "ui/tray_host_notices.h"

namespace movira::ui {
namespace {

constexpr int kBound = 30000;  // ms; every wait ends as soon as its condition holds
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

TEST(TrayHostNotices, AStatusNotifierWatcherComingAndGoingIsTold) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const TrayHostNotices notices(bus);
    int told = 0;
    QObject::connect(&notices, &TrayHostNotices::may_have_changed, [&told] { ++told; });
    // A call on the same connection: the bus has taken the notices' match rule before it.
    ASSERT_FALSE(bus.interface()->isServiceRegistered(kWatcher).value());

    QDBusConnection host = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "host");
    ASSERT_TRUE(host.registerService(kWatcher));
    EXPECT_TRUE(QTest::qWaitFor([&told] { return told >= 1; }, kBound)) << "host came";
    const int before = told;
    ASSERT_TRUE(host.unregisterService(kWatcher));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > before; }, kBound)) << "host went";
    QDBusConnection::disconnectFromBus("host");
}

TEST(TrayHostNotices, AnXEmbedTrayComingAndGoingIsTold) {
    const TrayHostNotices notices(QDBusConnection::sessionBus());
    // What Qt answered each time the notices said to ask.
    std::vector<bool> answers;
    QObject::connect(&notices, &TrayHostNotices::may_have_changed,
                     [&answers] { answers.push_back(QSystemTrayIcon::isSystemTrayAvailable()); });
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());

    QProcess tray;
    tray.start(QStringLiteral("trayer"), {});
    ASSERT_TRUE(tray.waitForStarted(kBound));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.empty() && answers.back(); }, kBound))
        << "no notice after which a tray was there";
    // Qt asks to be told of the tray window's destruction in a request it does not wait for;
    // a round trip lets the X server take it before the tray goes.
    QGuiApplication::sync();
    tray.terminate();
    ASSERT_TRUE(tray.waitForFinished(kBound));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.empty() && !answers.back(); }, kBound))
        << "no notice after which the tray was gone";
}

}  // namespace
}  // namespace movira::ui
