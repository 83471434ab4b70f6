#include "playback/unplayable_entry.h"

#include "playback/step_entry.h"

#include <utility>

std::string UnplayableLine(const std::string& fileName)
{
    // The reason first: it is read at once, before the name scrolls by.
    return " 再生できません  " + fileName + " |";
}

std::string NotFoundLine(const std::string& names) { return " 見つかりません  " + names + " |"; }

void MarkUnplayable(PlayerState& s, MediaDevice& device)
{
    device.Close();
    s.media.lengthMs = 0;
    s.media.lengthFrames = 0;
    s.transport.position = 0;
    s.transport.positionMs = 0;
    s.transport.unplayableInARow += 1;
    s.transport.skipCountdownMs = kUnplayableShownMs;
}

void SkipUnplayableStep(PlayerState& s, MediaDevice& device, OpenHost& host, int tickMs)
{
    if (s.transport.skipCountdownMs <= 0)
        return;
    s.transport.skipCountdownMs -= tickMs;
    if (s.transport.skipCountdownMs > 0)
        return;
    s.transport.skipCountdownMs = 0;
    const bool openCurrent = std::exchange(s.transport.openCurrentAfter, false);

    if (s.transport.unplayableInARow >= s.list.playListCount()) {
        // Every entry failed: stay stopped, showing the last one's failure.
        s.transport.unplayableInARow = 0;
        return;
    }
    if (openCurrent || s.list.selectionPending) {
        // The current entry waited for a notice to be read, or an entry was
        // chosen meanwhile (NEXT or BACK with nothing open): it is the one
        // to open.
        s.list.selectionPending = false;
        OpenCurrentEntry(s, device, host);
        return;
    }
    // The step on works as for a file that played to its end.
    s.transport.mediaClosed = false;
    StepNext(s, device, host);
}
