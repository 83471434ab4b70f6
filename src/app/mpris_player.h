#pragma once

#include "player_state.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <functional>

struct MprisSnapshot;

// org.mpris.MediaPlayer2.Player: the transport. Calls only leave requests
// for the main tick (state.remote), which takes them as the bar's controls;
// properties are read from the state as it stands.
class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(double MinimumRate READ MinimumRate)
    Q_PROPERTY(double MaximumRate READ MaximumRate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)
    Q_PROPERTY(QString LoopStatus READ LoopStatus WRITE SetLoopStatus)
    Q_PROPERTY(bool Shuffle READ Shuffle WRITE SetShuffle)

public:
    // snapshot: the state as the media controls see it now; asked: runs
    // when a call left a request for the tick.
    MprisPlayer(PlayerState& state, std::function<MprisSnapshot()> snapshot,
                std::function<void()> asked, QObject* parent);

    QString PlaybackStatus() const;
    // The speed of play, the pitch kept: 0.5 to 2.0. A rate of 0 or below
    // pauses, as MPRIS asks; one outside the range is taken to its end.
    double Rate() const;
    void SetRate(double rate);
    double MinimumRate() const;
    double MaximumRate() const;
    QVariantMap Metadata() const;
    double Volume() const;
    void SetVolume(double volume);
    qlonglong Position() const;
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    bool CanPlay() const;
    bool CanPause() const;
    bool CanSeek() const;
    bool CanControl() const { return true; }
    // REPEAT and RANDOM, set as a click on them would.
    QString LoopStatus() const;
    void SetLoopStatus(const QString& status);
    bool Shuffle() const;
    void SetShuffle(bool shuffle);

public slots:
    void Next() { Ask(RemoteCommand::kNext); }
    void Previous() { Ask(RemoteCommand::kPrevious); }
    void Pause() { Ask(RemoteCommand::kPause); }
    void PlayPause() { Ask(RemoteCommand::kPlayPause); }
    void Stop() { Ask(RemoteCommand::kStop); }
    void Play() { Ask(RemoteCommand::kPlay); }
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    // A remote or missing file is refused with an error reply to call.
    void OpenUri(const QString& Uri, const QDBusMessage& call);

signals:
    void Seeked(qlonglong Position);

private:
    void Ask(RemoteCommand command);

    PlayerState& state_;
    std::function<MprisSnapshot()> snapshot_;
    std::function<void()> asked_;
};
