/*
 * Carries the root MPRIS interface's Raise and Quit calls to the main tick: each sets a request
 * flag in the shared state, then runs asked.
 */
#include "app/mpris_root.h"

#include "app/mpris_snapshot.h"

MprisRoot::MprisRoot(PlayerState& state, std::function<void()> asked, QObject* parent)
    : QDBusAbstractAdaptor(parent),
      state_(state),
      asked_(std::move(asked))
{
}

QStringList MprisRoot::SupportedMimeTypes() const { return MediaMimeTypes(); }

void MprisRoot::Raise()
{
    state_.requests.remote.raise = true;
    asked_();
}

void MprisRoot::Quit()
{
    state_.requests.shared.quit = true;
    asked_();
}
