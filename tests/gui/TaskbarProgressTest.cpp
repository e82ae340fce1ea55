// The summed progress reaches the desktop's launcher entry over D-Bus, once per change of
// what shows, on a bus of the test's own.
#include "gui/TaskbarProgress.h"

#include "EventLoop.h"

#include <QDBusConnection>
#include <QProcess>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace talvo {
namespace {

// Records each Update signal that arrives on the test bus: the application from the latest one and
// every property map in arrival order, so the test can both count the updates and inspect each.
class LauncherListener : public QObject {
    Q_OBJECT
public:
    QList<QVariantMap> updates;
    QString application;
public Q_SLOTS:
    // The parameter types must match the string SLOT(Update(QString, QVariantMap)) given to
    // bus.connect; if they differ, no slot is found and nothing is recorded.
    void Update(const QString& app, const QVariantMap& properties) {
        application = app;
        updates << properties;
    }
};

TEST(TaskbarProgress, ProgressReachesTheLauncherEntryOncePerChange) {
    // A private session bus, so the test never reaches the user's desktop: with --print-address
    // the daemon writes its address as its first line, which is read once output is ready.
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon.waitForReadyRead(10000)) << "dbus-daemon did not start";
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    QDBusConnection bus = QDBusConnection::connectToBus(address, "taskbar-test");
    ASSERT_TRUE(bus.isConnected());
    LauncherListener listener;
    // The empty service and path accept the Update signal from any sender and any object on this
    // bus.
    ASSERT_TRUE(bus.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update",
                            &listener, SLOT(Update(QString, QVariantMap))));

    TaskbarProgress taskbar(bus, "talvocopy.desktop");
    taskbar.Show(25, 100);
    // 251 of 1000 shows as the same 25 percent as 25 of 100, so no signal is sent; four calls
    // therefore yield three updates.
    taskbar.Show(251, 1000); // still 25 percent: nothing new to show
    taskbar.Show(100, 100);
    taskbar.Show(0, 0);
    EXPECT_TRUE(test::RunUntil([&] { return listener.updates.size() >= 3; }, 5000));
    // Three and not more: a repeat of the unchanged 25 percent would appear here as a fourth
    // update.
    ASSERT_EQ(listener.updates.size(), 3);
    EXPECT_EQ(listener.application, "application://talvocopy.desktop");
    EXPECT_DOUBLE_EQ(listener.updates[0]["progress"].toDouble(), 0.25);
    EXPECT_TRUE(listener.updates[0]["progress-visible"].toBool());
    EXPECT_DOUBLE_EQ(listener.updates[1]["progress"].toDouble(), 1.0);
    EXPECT_FALSE(listener.updates[2]["progress-visible"].toBool()) << "no total: hidden";

    // The name must be the one given to connectToBus above.
    QDBusConnection::disconnectFromBus("taskbar-test");
    daemon.kill();
    daemon.waitForFinished();
}

} // namespace
} // namespace talvo

#include "TaskbarProgressTest.moc"
