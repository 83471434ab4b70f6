#pragma once

#include "app/mpris_snapshot.h"
#include "playback/media_device.h"
#include "player_state.h"

#include <QObject>
#include <QString>

#include <functional>

class MprisPlayer;

// The player on the session bus as org.mpris.MediaPlayer2.quenby (a second
// running player as ...quenby.instance<pid>), so media keys and the
// desktop's media controls reach it. Publish, after each main tick, tells
// the bus what changed.
class MprisService : public QObject {
public:
    MprisService(PlayerState& state, const MediaDevice& device, QObject* parent = nullptr);
    ~MprisService() override;

    // Connects and takes the name. Without a session bus, or with
    // QUENBY_MPRIS=0, nothing happens and nothing is printed: false.
    bool Start();

    // Sends PropertiesChanged for what differs from the last publication,
    // and Seeked for a seek the tick made for the media controls.
    void Publish();

    MprisSnapshot Snapshot() const;

    // Runs when a call left a request for the tick.
    std::function<void()> onRequest;

private:
    PlayerState& state_;
    const MediaDevice& device_;
    MprisPlayer* player_ = nullptr;
    QString busName_;
    MprisSnapshot published_;
    int seeksPublished_ = 0;
};
