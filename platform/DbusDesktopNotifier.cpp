#include "platform/DbusDesktopNotifier.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QVariantMap>

DbusDesktopNotifier::DbusDesktopNotifier() = default;

DbusDesktopNotifier::DbusDesktopNotifier(const QDBusConnection &bus) : m_bus(bus) {}

QString DbusDesktopNotifier::launcherUri()
{
    // The installed desktop file's name: the dock finds the launcher by it.
    return QStringLiteral("application://kelvane.desktop");
}

QDBusConnection &DbusDesktopNotifier::bus()
{
    if (!m_bus) {
        // Without a session bus the D-Bus library would start one of its own
        // just to tell nobody; no bus means there is no desktop to tell.
        const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const bool busRunning = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
                                || (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/bus")));
        m_bus = busRunning ? QDBusConnection::sessionBus() : QDBusConnection(QStringLiteral("kelvane-no-session-bus"));
    }
    return *m_bus;
}

void DbusDesktopNotifier::showProgress(double fraction)
{
    sendLauncherUpdate(qBound(0.0, fraction, 1.0), true);
}

void DbusDesktopNotifier::clearProgress()
{
    sendLauncherUpdate(0.0, false);
}

void DbusDesktopNotifier::sendLauncherUpdate(double fraction, bool visible)
{
    QDBusConnection &connection = bus();
    if (!connection.isConnected())
        return;
    QDBusMessage update = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/kelvane"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), fraction);
    properties.insert(QStringLiteral("progress-visible"), visible);
    update << launcherUri() << properties;
    connection.send(update);
}

void DbusDesktopNotifier::notify(const QString &summary, const QString &body)
{
    QDBusConnection &connection = bus();
    if (!connection.isConnected())
        return;
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kelvane"));
    request << QStringLiteral("Kelvane") << 0u << QStringLiteral("kelvane") << summary << body << QStringList()
            << hints << -1;
    // Sent without waiting for the answer: an error reply (no service) is
    // dropped, and nothing waits on a service that does not answer.
    connection.send(request);
}
