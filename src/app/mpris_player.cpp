#include "app/mpris_player.h"

#include "app/mpris_snapshot.h"
#include "platform/log.h"
#include "platform/text_compare.h"
#include "playback/speed_step.h"
#include "playlist/file_uri.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// Presses waiting for the tick beyond these are dropped: a key held down
// on a remote must not queue minutes of presses.
constexpr std::size_t kMostWaiting = 8;
} // namespace

MprisPlayer::MprisPlayer(PlayerState& state, std::function<MprisSnapshot()> snapshot,
                         std::function<void()> asked, QObject* parent)
    : QDBusAbstractAdaptor(parent),
      state_(state),
      snapshot_(std::move(snapshot)),
      asked_(std::move(asked))
{
}

QString MprisPlayer::PlaybackStatus() const { return snapshot_().status; }
QVariantMap MprisPlayer::Metadata() const { return MprisMetadata(snapshot_()); }
double MprisPlayer::Volume() const { return MprisVolume(state_.bar.volumeLevel); }
qlonglong MprisPlayer::Position() const
{
    return state_.transport.mediaClosed ? 0 : qlonglong(state_.transport.positionMs) * 1000;
}
bool MprisPlayer::CanGoNext() const { return snapshot_().canGoNext; }
bool MprisPlayer::CanGoPrevious() const { return snapshot_().canGoPrevious; }
bool MprisPlayer::CanPlay() const { return snapshot_().canPlay; }
bool MprisPlayer::CanPause() const { return snapshot_().canPause; }
bool MprisPlayer::CanSeek() const { return snapshot_().canSeek; }

double MprisPlayer::Rate() const { return state_.transport.speedPercent / 100.0; }
double MprisPlayer::MinimumRate() const { return speed::kMinPercent / 100.0; }
double MprisPlayer::MaximumRate() const { return speed::kMaxPercent / 100.0; }

void MprisPlayer::SetRate(double rate)
{
    if (rate <= 0) {
        Ask(RemoteCommand::kPause);
        return;
    }
    const int percent = SpeedForRate(rate);
    if (percent < 0)
        return; // not a number
    state_.requests.remote.speedPercent = percent;
    asked_();
}

QString MprisPlayer::LoopStatus() const { return MprisLoopStatus(state_.settings.repeatMode); }

void MprisPlayer::SetLoopStatus(const QString& status)
{
    const int repeat = RepeatForLoopStatus(status);
    if (repeat < 0)
        return; // not one of MPRIS's three
    state_.requests.remote.repeat = repeat == 1;
    asked_();
}

bool MprisPlayer::Shuffle() const { return state_.settings.randomMode; }

void MprisPlayer::SetShuffle(bool shuffle)
{
    state_.requests.remote.random = shuffle;
    asked_();
}

void MprisPlayer::Ask(RemoteCommand command)
{
    if (state_.requests.remote.commands.size() < kMostWaiting)
        state_.requests.remote.commands.push_back(command);
    asked_();
}

void MprisPlayer::SetVolume(double volume)
{
    // Below 0 is 0; above 1 is the bar's top step; not a number is nothing.
    const int level = VolumeLevelFor(volume);
    if (level >= 0) {
        state_.requests.remote.volumeLevel = level;
        asked_();
    }
}

void MprisPlayer::Seek(qlonglong offset)
{
    const MprisSnapshot now = snapshot_();
    if (!now.canSeek)
        return;
    const long long from =
        state_.requests.remote.seekTargetMs.value_or(state_.transport.positionMs);
    // Microseconds to milliseconds without overflowing near the ends.
    const long long target = from + offset / 1000;
    if (target > now.lengthMs) {
        Ask(RemoteCommand::kNext); // beyond the end: as the next track
        return;
    }
    state_.requests.remote.seekTargetMs = static_cast<int>(std::max(target, 0LL));
    asked_();
}

void MprisPlayer::SetPosition(const QDBusObjectPath& trackId, qlonglong position)
{
    const MprisSnapshot now = snapshot_();
    // A stale track, or a position outside the track, is ignored.
    if (!now.canSeek || trackId.path() != MprisTrackPath(now) || position < 0
        || position > qlonglong(now.lengthMs) * 1000)
        return;
    state_.requests.remote.seekTargetMs = static_cast<int>(position / 1000);
    asked_();
}

void MprisPlayer::OpenUri(const QString& uri, const QDBusMessage& call)
{
    const auto refuse = [&call](QDBusError::ErrorType type, const QString& text) {
        call.setDelayedReply(true);
        QDBusConnection::sessionBus().send(call.createErrorReply(type, text));
    };
    // A file URI is read as list files read one: "file:///path" and
    // "file://localhost/path" name this machine's files, any other host
    // (or a "//host/..." path) another machine's; the bytes are the name's.
    const QByteArray written = uri.toUtf8();
    const std::string_view text(written.constData(), static_cast<std::size_t>(written.size()));
    const bool fileScheme = text.size() >= 5 && EqualsIgnoreCase(text.substr(0, 5), "file:");
    // "file:clip.mpg" names no whole path: refused below as such.
    const FileUriPath local = IsFileUri(text) ? PathOfFileUri(text)
                              : fileScheme
                                  ? FileUriPath{FileUriKind::kLocal, std::string(text.substr(5))}
                                  : FileUriPath{FileUriKind::kRemote, {}};
    if (local.kind == FileUriKind::kRemote || local.path.rfind("//", 0) == 0) {
        refuse(QDBusError::NotSupported, QStringLiteral("only local files open: %1").arg(uri));
        return;
    }
    const QByteArray encoded(local.path.data(), static_cast<int>(local.path.size()));
    const QString path = QFile::decodeName(encoded);
    struct stat info;
    const char* reason = nullptr;
    // A path ends at a NUL: what follows one would name another file than
    // the one checked here.
    if (local.kind == FileUriKind::kBroken)
        reason = "the name holds a NUL or a line break";
    // Only a whole path names one file: the player has no folder of its own
    // that a relative one could be taken from.
    else if (!path.startsWith(QLatin1Char('/')))
        reason = "not a whole path";
    else if (::stat(encoded.constData(), &info) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        reason = "not a file";
    if (reason) {
        const QString why = QString::fromLocal8Bit(reason);
        qCWarning(lcPlayer).noquote() << "cannot open" << path << "from the media controls:" << why;
        refuse(QDBusError::InvalidArgs, QStringLiteral("cannot open %1: %2").arg(path, why));
        return;
    }
    state_.requests.remote.openPath = encoded.toStdString();
    asked_();
}
