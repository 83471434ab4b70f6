#pragma once

#include "player_state.h"

#include <QDBusAbstractAdaptor>
#include <QStringList>

#include <functional>

// org.mpris.MediaPlayer2: who the player is and what it opens. Quit goes
// the way closing the bar goes: the next main tick saves and ends; Raise
// asks the tick to bring the bar to the front.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

public:
    // asked: runs when a call left a request for the tick.
    MprisRoot(PlayerState& state, std::function<void()> asked, QObject* parent);

    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QStringLiteral("Quenby"); }
    QString DesktopEntry() const { return QStringLiteral("quenby"); }
    QStringList SupportedUriSchemes() const { return {QStringLiteral("file")}; }
    QStringList SupportedMimeTypes() const;

public slots:
    void Quit();
    // The bar (and its picture) to the front, where the user put them.
    void Raise();

private:
    PlayerState& state_;
    std::function<void()> asked_;
};
