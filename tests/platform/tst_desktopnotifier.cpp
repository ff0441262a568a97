// What the desktop is told about a batch, and how it is told over D-Bus: a
// stand-in notification service and a launcher listener on a private session
// bus see what arrives; without a service or a bus nothing fails.
#include "platform/DbusDesktopNotifier.h"
#include "shell/BatchDesktopReport.h"

#include "TestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QVariantMap>

namespace {

// org.freedesktop.Notifications as a desktop would offer it.
class StandInNotifications final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName, icon, summary, body;
        QVariantMap hints;
        int timeout = 0;
    };
    QList<Call> calls;

public slots:
    uint Notify(const QString &appName, uint, const QString &icon, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &hints, int timeout)
    {
        calls.append({appName, icon, summary, body, hints, timeout});
        return uint(calls.size());
    }
};

// Records the launcher's Update signals as a dock receives them.
class LauncherListener final : public QObject
{
    Q_OBJECT
public:
    QList<QPair<QString, QVariantMap>> updates;

public slots:
    void onUpdate(const QString &uri, const QVariantMap &properties) { updates.append({uri, properties}); }
};

// Records what the report asks of the desktop, in order.
struct Recorder final : DesktopNotifier {
    QStringList calls;
    void showProgress(double fraction) override { calls << QStringLiteral("progress %1").arg(fraction); }
    void clearProgress() override { calls << QStringLiteral("clear"); }
    void notify(const QString &summary, const QString &body) override { calls << summary + QStringLiteral(": ") + body; }
};

} // namespace

class TestDesktopNotifier final : public QObject
{
    Q_OBJECT
private:
    QProcess m_daemon;
    QString m_address;

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("no dbus-daemon");
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--print-address"),
                                QStringLiteral("--nofork")});
        QVERIFY(m_daemon.waitForReadyRead(10000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }

    void cleanupTestCase()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    // The launcher shows the batch's share done and loses it at the end;
    // the notification names the program, its desktop entry, and the counts.
    void standInServiceAndDockReceive()
    {
        QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("service"));
        QVERIFY(service.isConnected());
        StandInNotifications notifications;
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QDBusConnection dock = QDBusConnection::connectToBus(m_address, QStringLiteral("dock"));
        LauncherListener listener;
        QVERIFY(dock.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                             QStringLiteral("Update"), &listener, SLOT(onUpdate(QString,QVariantMap))));

        DbusDesktopNotifier notifier(QDBusConnection::connectToBus(m_address, QStringLiteral("program")));
        BatchDesktopReport report(&notifier, [] { return false; });
        for (int percent : {0, 0, 40, 40, 100})
            report.showProgress(percent);
        report.announceFinished(1, 3);

        QTRY_COMPARE(listener.updates.size(), 4);
        QList<QPair<double, bool>> shown;
        for (const auto &[uri, properties] : std::as_const(listener.updates)) {
            QCOMPARE(uri, QStringLiteral("application://kelvane.desktop"));
            shown.append({properties.value(QStringLiteral("progress")).toDouble(),
                          properties.value(QStringLiteral("progress-visible")).toBool()});
        }
        QCOMPARE(shown, (QList<QPair<double, bool>>{{0.0, true}, {0.4, true}, {1.0, true}, {0.0, false}}));

        QTRY_COMPARE(notifications.calls.size(), 1);
        const StandInNotifications::Call call = notifications.calls.first();
        QCOMPARE(call.appName, QStringLiteral("Kelvane"));
        QCOMPARE(call.summary, QStringLiteral("Conversion finished with errors"));
        QCOMPARE(call.body, QStringLiteral("2 succeeded, 1 failed."));
        QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("kelvane"));
        QCOMPARE(call.timeout, -1);

        service.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("dock"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    }

    // A bus with nobody listening, and no bus at all: every call returns and
    // nothing is reported as an error to the caller.
    void nobodyListening_data()
    {
        QTest::addColumn<bool>("withBus");
        QTest::newRow("bus without a notification service") << true;
        QTest::newRow("no bus") << false;
    }
    void nobodyListening()
    {
        QFETCH(bool, withBus);
        const QString address = withBus ? m_address : QStringLiteral("unix:path=/nonexistent/kelvane-test-bus");
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("lonely"));
        QCOMPARE(bus.isConnected(), withBus);
        {
            DbusDesktopNotifier notifier(bus);
            notifier.showProgress(0.5);
            notifier.notify(QStringLiteral("summary"), QStringLiteral("body"));
            notifier.clearProgress();
            // The error answer of the missing service arrives and is dropped.
            QTest::qWait(200);
        }
        if (withBus)
            QVERIFY(!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")));
        QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
    }

    // A desktop without a session bus: the notifier neither fails nor
    // starts a bus of its own.
    void noSessionBusStartsNone()
    {
        QTemporaryDir runtime;
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        {
            DbusDesktopNotifier notifier;
            notifier.showProgress(0.5);
            notifier.notify(QStringLiteral("summary"), QStringLiteral("body"));
            notifier.clearProgress();
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
        QCOMPARE(TestSupport::childProcessCount(true), 1);  // the test's own bus only
    }

    // Only a batch that ran to its end while the user looked elsewhere is
    // notified; every end clears the launcher once.
    void reportFollowsTheWindow_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("user elsewhere, all converted")
            << false << 0 << QStringList{"progress 0.5", "clear", "Conversion finished: 4 succeeded, 0 failed."};
        QTest::newRow("user elsewhere, all failed")
            << false << 4 << QStringList{"progress 0.5", "clear", "Conversion finished with errors: 0 succeeded, 4 failed."};
        QTest::newRow("user at the window") << true << 1 << QStringList{"progress 0.5", "clear"};
    }
    void reportFollowsTheWindow()
    {
        QFETCH(bool, active);
        QFETCH(int, failed);
        QFETCH(QStringList, calls);
        Recorder recorder;
        BatchDesktopReport report(&recorder, [active] { return active; });
        report.showProgress(50);
        report.announceFinished(failed, 4);
        report.clearProgress();  // the window going idle afterwards adds nothing
        QCOMPARE(recorder.calls, calls);

        // Without a notifier there is nothing to tell.
        BatchDesktopReport silent(nullptr, [] { return false; });
        silent.showProgress(10);
        silent.announceFinished(0, 1);
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
