#include "platform/LogindPowerOff.h"

#include <QDBusConnection>
#include <QDBusMessage>

void LogindPowerOff::shutDownComputer()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    request << false;  // not interactive
    // The program closes right after this; a queued message could be lost
    // with the connection, so wait briefly for logind's answer. A refusal
    // changes nothing: the window closes all the same.
    bus.call(request, QDBus::Block, 3000);
}
