#pragma once

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>

#include <optional>

// The desktop reached over the session bus: notifications through
// org.freedesktop.Notifications, launcher progress through the
// com.canonical.Unity.LauncherEntry signal that docks listen for.
//
// Only asynchronous messages are sent, so neither a missing bus nor a
// missing or hung service ever holds the window up.
class DbusDesktopNotifier final : public DesktopNotifier
{
public:
    // The user's session bus, connected when first needed.
    DbusDesktopNotifier();
    explicit DbusDesktopNotifier(const QDBusConnection &bus);

    void showProgress(double fraction) override;
    void clearProgress() override;
    void notify(const QString &summary, const QString &body) override;

    static QString launcherUri();

private:
    QDBusConnection &bus();
    void sendLauncherUpdate(double fraction, bool visible);

    std::optional<QDBusConnection> m_bus;
};
