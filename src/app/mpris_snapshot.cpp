/*
 * Turns the player state into what MPRIS shows, and MPRIS values back into the player's.
 * TakeMprisSnapshot copies the status, volume, current track's tags and the Can flags into a plain
 * struct. ChangedPlayerProperties compares two such structs and builds the PropertiesChanged map,
 * using MprisMetadata, MprisVolume and MprisLoopStatus so the values sent match what the property
 * getters return. The converters between the bar's volume levels and 0..1, and between REPEAT and
 * LoopStatus, serve both getters and setters.
 */
#include "app/mpris_snapshot.h"

#include "playback/volume.h"
#include "playlist/media_types.h"

#include <QDBusObjectPath>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cmath>

MprisSnapshot TakeMprisSnapshot(const PlayerState& s, unsigned long long opens)
{
    MprisSnapshot snapshot;
    // An entry counts as open only when the device has media and there is a current path; either
    // missing gives Stopped.
    const bool open = !s.transport.mediaClosed && !s.media.currentPath.empty();
    snapshot.status = !open                ? QStringLiteral("Stopped")
                      : s.transport.paused ? QStringLiteral("Paused")
                                           : QStringLiteral("Playing");
    snapshot.volumeLevel = s.bar.volumeLevel;
    // The open count stands as the track id, so reopening the same file is still a new track;
    // before the first open, or without an entry, track stays 0 and every track field stays empty.
    if (!s.media.currentPath.empty() && opens > 0) {
        snapshot.track = opens;
        snapshot.path = s.media.currentPath;
        snapshot.title = s.media.tagTitle;
        snapshot.artist = s.media.tagArtist;
        snapshot.album = s.media.tagAlbum;
        snapshot.trackNumber = s.media.tagTrackNumber;
        snapshot.coverArtPath = s.media.coverArtPath;
        snapshot.lengthMs = s.media.lengthMs;
    }
    // Next and previous are offered whenever the play list has entries; play is offered too when
    // media is open without a list.
    const bool listed = s.list.playListCount() > 0;
    snapshot.canGoNext = listed;
    snapshot.canGoPrevious = listed;
    snapshot.canPlay = listed || open;
    snapshot.canPause = open;
    // Seeking needs a known length: an open file whose length is 0 cannot be sought.
    snapshot.canSeek = open && s.media.lengthMs > 0;
    snapshot.repeat = s.settings.repeatMode;
    snapshot.shuffle = s.settings.randomMode;
    snapshot.speedPercent = s.transport.speedPercent;
    return snapshot;
}

QString MprisLoopStatus(bool repeat)
{
    return repeat ? QStringLiteral("Playlist") : QStringLiteral("None");
}

int RepeatForLoopStatus(const QString& status)
{
    if (status == QLatin1String("Playlist") || status == QLatin1String("Track"))
        return 1;
    if (status == QLatin1String("None"))
        return 0;
    return -1;
}

QString MprisTrackPath(const MprisSnapshot& snapshot)
{
    if (snapshot.track == 0)
        return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    // The id is the open count, e.g. the third file opened is .../track/3, so two tracks opened in
    // turn never share a path and SetPosition can tell a stale one.
    return QStringLiteral("/org/quenby/Quenby/track/%1").arg(snapshot.track);
}

QVariantMap MprisMetadata(const MprisSnapshot& snapshot)
{
    QVariantMap metadata;
    if (snapshot.track == 0)
        return metadata;
    // The stored path is raw bytes in the file system's encoding, decoded as Qt decodes file
    // names.
    const QString path = QFile::decodeName(QByteArray::fromStdString(snapshot.path));
    QString title = QString::fromStdString(snapshot.title).trimmed();
    // Without a tag title, the text after the last slash; a path with no slash gives -1 + 1 = 0,
    // so the whole path.
    if (title.isEmpty())
        title = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(MprisTrackPath(snapshot))));
    metadata.insert(QStringLiteral("xesam:title"), title);
    metadata.insert(QStringLiteral("xesam:url"),
                    QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    if (snapshot.lengthMs > 0)
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(snapshot.lengthMs) * 1000);
    const QString artist = QString::fromStdString(snapshot.artist).trimmed();
    if (!artist.isEmpty())
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{artist});
    const QString album = QString::fromStdString(snapshot.album).trimmed();
    if (!album.isEmpty())
        metadata.insert(QStringLiteral("xesam:album"), album);
    if (snapshot.trackNumber > 0)
        metadata.insert(QStringLiteral("xesam:trackNumber"), snapshot.trackNumber);
    if (!snapshot.coverArtPath.empty())
        metadata.insert(
            QStringLiteral("mpris:artUrl"),
            QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(snapshot.coverArtPath)))
                .toString(QUrl::FullyEncoded));
    return metadata;
}

double MprisVolume(int level)
{
    // Out-of-range levels are clamped first; half the top level gives 0.5.
    return double(std::clamp(level, 0, kVolumeTopLevel)) / kVolumeTopLevel;
}

int VolumeLevelFor(double volume)
{
    if (std::isnan(volume))
        return -1;
    // Rounds to the nearest step: with a top of 58, 0.51 gives 29.58, rounded to 30; below 0 gives
    // 0, above 1 the top.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * kVolumeTopLevel));
}

QVariantMap ChangedPlayerProperties(const MprisSnapshot& before, const MprisSnapshot& now)
{
    QVariantMap changed;
    if (before.status != now.status)
        changed.insert(QStringLiteral("PlaybackStatus"), now.status);
    if (before.volumeLevel != now.volumeLevel)
        changed.insert(QStringLiteral("Volume"), MprisVolume(now.volumeLevel));
    // Any track field differing resends the whole Metadata map, since MPRIS sends it as one
    // property.
    if (before.track != now.track || before.path != now.path || before.title != now.title
        || before.artist != now.artist || before.album != now.album
        || before.trackNumber != now.trackNumber || before.coverArtPath != now.coverArtPath
        || before.lengthMs != now.lengthMs)
        changed.insert(QStringLiteral("Metadata"), MprisMetadata(now));
    // Each Can flag and Shuffle goes in under its property name only when it flipped.
    const auto flag = [&](const char* name, bool was, bool is) {
        if (was != is)
            changed.insert(QLatin1String(name), is);
    };
    flag("CanGoNext", before.canGoNext, now.canGoNext);
    flag("CanGoPrevious", before.canGoPrevious, now.canGoPrevious);
    flag("CanPlay", before.canPlay, now.canPlay);
    flag("CanPause", before.canPause, now.canPause);
    flag("CanSeek", before.canSeek, now.canSeek);
    flag("Shuffle", before.shuffle, now.shuffle);
    if (before.repeat != now.repeat)
        changed.insert(QStringLiteral("LoopStatus"), MprisLoopStatus(now.repeat));
    // Rate goes out as a fraction, e.g. 150 percent as 1.5, as the Rate getter gives it.
    if (before.speedPercent != now.speedPercent)
        changed.insert(QStringLiteral("Rate"), now.speedPercent / 100.0);
    return changed;
}

QStringList MediaMimeTypes()
{
    QStringList types;
    const auto add = [&types](const MediaType& entry) {
        const QString type = QString::fromLatin1(entry.type.data(), int(entry.type.size()));
        // Several extensions can share a MIME type; each type is listed once, in the order first
        // met.
        if (!types.contains(type))
            types << type;
    };
    for (const MediaType& entry : MediaTypes)
        add(entry);
    // OpenUri loads a list file as a drop of it does.
    for (const MediaType& entry : ListTypes)
        add(entry);
    return types;
}
