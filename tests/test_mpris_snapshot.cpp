// What the desktop's media controls are shown: status, metadata, volume
// steps, and which properties a change announces.
#include "app/mpris_snapshot.h"
#include "playback/volume.h"

#include <QDBusObjectPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Builds a state as if path were open, with a 2970 ms length and path as the only playlist entry.
PlayerState OpenFile(const std::string& path)
{
    PlayerState s;
    s.media.currentPath = path;
    s.media.lengthMs = 2970;
    s.list.entries.AddSorted(path);
    return s;
}

TEST(MprisSnapshot, StatusAndAbilitiesFollowTheTransport)
{
    struct Case {
        bool hasFile, closed, paused;
        const char* status;
        bool canPause, canSeek;
    } cases[] = {
        {false, true, false, "Stopped", false, false},
        {true, true, false, "Stopped", false, false}, // after STOP
        {true, false, false, "Playing", true, true},
        {true, false, true, "Paused", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Status reads Stopped whenever the media is closed, with or without a file. Pause and
        // seek are offered only while it is open, and next only when the list has an entry.
        PlayerState s = c.hasFile ? OpenFile("/m/a.mpg") : PlayerState();
        s.transport.mediaClosed = c.closed;
        s.transport.paused = c.paused;
        const MprisSnapshot snapshot = TakeMprisSnapshot(s, 1);
        EXPECT_EQ(snapshot.status, QString::fromLatin1(c.status));
        EXPECT_EQ(snapshot.canPause, c.canPause);
        EXPECT_EQ(snapshot.canSeek, c.canSeek);
        EXPECT_EQ(snapshot.canGoNext, c.hasFile);
    }
}

TEST(MprisSnapshot, MetadataNamesTheTrackByTagOrFileName)
{
    PlayerState s = OpenFile("/m/夜 明け.mp3");
    // Without tags the title is the file name, and the URL percent-encodes the UTF-8 path. The
    // length goes from 2970 ms to 2970000 microseconds, and the track id ends with the 3 passed
    // in.
    MprisSnapshot snapshot = TakeMprisSnapshot(s, 3);
    QVariantMap metadata = MprisMetadata(snapshot);
    EXPECT_EQ(metadata.value("xesam:title").toString(), QStringLiteral("夜 明け.mp3"));
    EXPECT_EQ(metadata.value("xesam:url").toString(),
              QStringLiteral("file:///m/%E5%A4%9C%20%E6%98%8E%E3%81%91.mp3"));
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 2970000);
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              QStringLiteral("/org/quenby/Quenby/track/3"));
    EXPECT_FALSE(metadata.contains("xesam:artist"));

    s.media.tagTitle = "夜明けの歌";
    s.media.tagArtist = "クエンビー";
    metadata = MprisMetadata(TakeMprisSnapshot(s, 3));
    EXPECT_EQ(metadata.value("xesam:title").toString(), QStringLiteral("夜明けの歌"));
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(),
              QStringList{QStringLiteral("クエンビー")});

    EXPECT_FALSE(metadata.contains("xesam:album"));
    EXPECT_FALSE(metadata.contains("xesam:trackNumber"));
    EXPECT_FALSE(metadata.contains("mpris:artUrl"));

    s.media.tagAlbum = "朝の唄 ";
    s.media.tagTrackNumber = 7;
    s.media.coverArtPath = "/c/quenby/cover-0a.png";
    const MprisSnapshot tagged = TakeMprisSnapshot(s, 3);
    metadata = MprisMetadata(tagged);
    // The album's trailing space is trimmed. Album, track number and art appear only once they are
    // set.
    EXPECT_EQ(metadata.value("xesam:album").toString(), QStringLiteral("朝の唄"));
    EXPECT_EQ(metadata.value("xesam:trackNumber").toInt(), 7);
    EXPECT_EQ(metadata.value("mpris:artUrl").toString(),
              QStringLiteral("file:///c/quenby/cover-0a.png"));
    // Another picture alone is news for the media controls.
    s.media.coverArtPath = "/c/quenby/cover-0b.jpg";
    // Only the picture path differs between the two snapshots, and that is announced as Metadata.
    EXPECT_EQ(ChangedPlayerProperties(tagged, TakeMprisSnapshot(s, 3)).keys(),
              QStringList{"Metadata"});

    // Nothing opened yet: no track at all.
    snapshot = TakeMprisSnapshot(PlayerState(), 0);
    // With no file open, the metadata is empty and the track path is the MPRIS no-track path.
    EXPECT_TRUE(MprisMetadata(snapshot).isEmpty());
    EXPECT_EQ(MprisTrackPath(snapshot),
              QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
}

TEST(MprisSnapshot, VolumeGoesThroughTheBarsSteps)
{
    struct Case {
        double volume;
        int level;
    } cases[] = {{-0.3, 0},
                 {0.0, 0},
                 {0.5, 29},
                 {0.26, 15},
                 {1.0, kVolumeTopLevel},
                 {1.7, kVolumeTopLevel},
                 {std::numeric_limits<double>::quiet_NaN(), -1}};
    // Negative volumes give 0, values above 1 give the top level, and NaN gives -1; 0.5 lands on
    // 29 and 0.26 on 15. The loop checks that every level survives a round trip through
    // MprisVolume.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(VolumeLevelFor(c.volume), c.level);
    }
    for (int level = 0; level <= kVolumeTopLevel; ++level)
        EXPECT_EQ(VolumeLevelFor(MprisVolume(level)), level);
}

TEST(MprisSnapshot, OnlyWhatChangedIsAnnounced)
{
    PlayerState s = OpenFile("/m/a.mpg");
    const MprisSnapshot before = TakeMprisSnapshot(s, 1);
    EXPECT_TRUE(ChangedPlayerProperties(before, TakeMprisSnapshot(s, 1)).isEmpty());
    // Position plays no part in the comparison, so a moving position alone produces no change.
    s.transport.positionMs = 1500; // the position is asked for, never announced
    EXPECT_TRUE(ChangedPlayerProperties(before, TakeMprisSnapshot(s, 1)).isEmpty());

    s.transport.paused = true;
    s.bar.volumeLevel = 29;
    QVariantMap changed = ChangedPlayerProperties(before, TakeMprisSnapshot(s, 1));
    // QVariantMap keeps its keys sorted, so the order is fixed. Level 29 is announced as volume
    // 0.5.
    EXPECT_EQ(changed.keys(), (QStringList{"PlaybackStatus", "Volume"}));
    EXPECT_EQ(changed.value("PlaybackStatus").toString(), QStringLiteral("Paused"));
    EXPECT_DOUBLE_EQ(changed.value("Volume").toDouble(), 0.5);

    // The same file opened again is a new track.
    changed = ChangedPlayerProperties(before, TakeMprisSnapshot(OpenFile("/m/a.mpg"), 2));
    // Only the track number passed in differs, 2 instead of 1, and that alone changes Metadata.
    EXPECT_EQ(changed.keys(), QStringList{"Metadata"});
}

} // namespace
