#include "platform/keep_awake.h"

#include "platform/session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>

void KeepAwake()
{
    // Asking for a bus that is not there would have one started.
    if (!SessionBusThere())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Sent without waiting for a reply: the tick never waits on the bus.
    bus.send(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                            QStringLiteral("/org/freedesktop/ScreenSaver"),
                                            QStringLiteral("org.freedesktop.ScreenSaver"),
                                            QStringLiteral("SimulateUserActivity")));
}
