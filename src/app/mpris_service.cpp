/*
 * Puts the player on the session bus and keeps the desktop's media controls current. Start builds
 * the root and player adaptors on this object, exports them at the MPRIS object path and takes a
 * bus name. Publish, called after a tick, compares a fresh snapshot with the one last published
 * and signals only the differences. Both adaptors share the state and report each call through
 * onRequest. The destructor gives the object and name back only if Start got as far as taking a
 * name.
 */
#include "app/mpris_service.h"

#include "app/mpris_player.h"
#include "app/mpris_root.h"
#include "platform/session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <unistd.h>

namespace {
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.quenby");
} // namespace

MprisService::MprisService(PlayerState& state, const MediaDevice& device, QObject* parent)
    : QObject(parent),
      state_(state),
      device_(device)
{
}

MprisService::~MprisService()
{
    if (busName_.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kObjectPath);
    bus.unregisterService(busName_);
}

MprisSnapshot MprisService::Snapshot() const { return TakeMprisSnapshot(state_, device_.Opens()); }

bool MprisService::Start()
{
    if (qEnvironmentVariable("QUENBY_MPRIS") == QLatin1String("0") || !SessionBusThere())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // Reads onRequest when a call arrives, not at Start, so it may be set later; while unset, the
    // request simply waits for the next tick.
    const auto asked = [this] {
        if (onRequest)
            onRequest();
    };
    new MprisRoot(state_, asked, this);
    player_ = new MprisPlayer(
        state_, [this] { return Snapshot(); }, asked, this);
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors))
        return false;
    // The first player keeps the plain name; another one does not take it
    // over but stands beside it.
    const auto reply =
        bus.interface()->registerService(kName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    QString name = kName;
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // The plain name being held, this process's id is appended, e.g. pid 4321 gives
        // ...quenby.instance4321; if even that fails, the object is withdrawn so nothing stays
        // half registered.
        name = kName + QStringLiteral(".instance%1").arg(::getpid());
        if (!bus.registerService(name)) {
            bus.unregisterObject(kObjectPath);
            return false;
        }
    }
    busName_ = name;
    // Publication starts from the state as it stands, so the first Publish sends only what changed
    // after Start.
    published_ = Snapshot();
    seeksPublished_ = state_.remote.seeksDone;
    return true;
}

void MprisService::Publish()
{
    if (busName_.isEmpty())
        return;
    MprisSnapshot now = Snapshot();
    const QVariantMap changed = ChangedPlayerProperties(published_, now);
    if (!changed.isEmpty()) {
        QDBusMessage signal = QDBusMessage::createSignal(
            kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
        QDBusConnection::sessionBus().send(signal);
        // Replaced only when something was sent; while nothing changes, the old snapshot stays the
        // baseline.
        published_ = std::move(now);
    }
    // seeksDone counts the seeks the tick made; any difference from the count last seen sends one
    // Seeked with the latest position in microseconds, so several seeks between two publications
    // give a single signal.
    if (state_.remote.seeksDone != seeksPublished_) {
        seeksPublished_ = state_.remote.seeksDone;
        emit player_->Seeked(qlonglong(state_.remote.seekedMs) * 1000);
    }
}
