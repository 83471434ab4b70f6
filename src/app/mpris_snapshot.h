#pragma once

#include "player_state.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <string>

// What the desktop's media controls (MPRIS) are shown of the player: taken
// from the state after each main tick and compared with the last one, so a
// change is announced once and nothing is sent while nothing changes.
struct MprisSnapshot {
    QString status;               // "Playing", "Paused" or "Stopped"
    int volumeLevel = 0;          // the bar's level, 0..58
    unsigned long long track = 0; // files opened so far: a new one is a new track
    std::string path;             // the current entry, empty when there is none
    std::string title;            // the tag's title, or empty
    std::string artist;
    std::string album;
    int trackNumber = 0;      // in its album, 0 when the tag gives none
    std::string coverArtPath; // the cover art as a file, or empty
    int lengthMs = 0;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;
    bool repeat = false;    // REPEAT: the list starts again after its end
    bool shuffle = false;   // RANDOM
    int speedPercent = 100; // Rate
};

// opens: how many files the device opened so far.
MprisSnapshot TakeMprisSnapshot(const PlayerState& state, unsigned long long opens);

// The object path naming the track, or MPRIS's "no track" path.
QString MprisTrackPath(const MprisSnapshot& snapshot);

// xesam:title (the tag's title, else the file name), xesam:url,
// xesam:artist, xesam:album, xesam:trackNumber, mpris:artUrl, mpris:length
// in microseconds and mpris:trackid; empty without a current entry. The tag
// entries only where the tag has them.
QVariantMap MprisMetadata(const MprisSnapshot& snapshot);

// LoopStatus as MPRIS names it: "Playlist" while REPEAT is on, else "None".
QString MprisLoopStatus(bool repeat);
// REPEAT for a LoopStatus: on for "Playlist", and for "Track" (the player
// has no repeat of one file: the list repeating comes nearest, and a list of
// one file repeats that file); off for "None"; -1 for anything else.
int RepeatForLoopStatus(const QString& status);

// The volume as MPRIS gives it (0..1) and the bar's level for one: the
// value clamped to 0..1 and rounded to the nearest of the bar's steps. Not
// a number gives -1: nothing to set.
double MprisVolume(int level);
int VolumeLevelFor(double volume);

// The player's properties that differ between two snapshots, by name, with
// their new values; empty when nothing changed.
QVariantMap ChangedPlayerProperties(const MprisSnapshot& before, const MprisSnapshot& now);

// The distinct MIME types of the media extensions and list files.
QStringList MediaMimeTypes();
