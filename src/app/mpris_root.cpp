#include "app/mpris_root.h"

#include "app/mpris_snapshot.h"

MprisRoot::MprisRoot(PlayerState& state, QObject* parent)
    : QDBusAbstractAdaptor(parent), state_(state)
{
}

QStringList MprisRoot::SupportedMimeTypes() const { return MediaMimeTypes(); }

void MprisRoot::Quit() { state_.tick.quitRequested = true; }
