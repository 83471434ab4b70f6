#include "playback/step_entry.h"

#include "playlist/play_list.h"

#include <algorithm>

namespace {
// In random mode the cursor walks the random order. The order is read only
// inside the entries it was built over; an index outside it (a list that
// changed since) is used as it stands, and opening pulls it into the list.
int EntryAt(const PlayerState& s, int cursor)
{
    const int built =
        std::min<int>(s.list.shuffleCount, static_cast<int>(s.list.shuffleOrder.size()));
    return cursor >= 0 && cursor < built ? s.list.shuffleOrder[cursor] : cursor;
}

// Puts the cursor back where it came from: the random order's position in
// random mode, the current entry otherwise.
void MoveTo(PlayerState& s, int cursor)
{
    if (s.settings.randomMode) {
        s.list.shufflePos = cursor;
        s.list.currentIndex = EntryAt(s, cursor);
    } else {
        s.list.currentIndex = cursor;
    }
}

void OpenOrMark(PlayerState& s, MediaDevice& device, OpenHost& host)
{
    if (s.transport.mediaClosed) {
        s.list.selectionPending = true;
        // The play list editor follows the entry chosen, opened or not: its
        // mark is what the tick takes as the current entry.
        host.MarkEditorCurrent(s.list.currentIndex);
    } else {
        OpenCurrentEntry(s, device, host);
    }
}

void ShowTrackNumber(PlayerState& s)
{
    s.points.typedNumberTimer = 0;
    s.points.trackNumberTimer = 50;
    s.points.trackNumberShown = s.list.currentIndex + 1;
}

void EndStep(PlayerState& s)
{
    s.points.typedNumberTimer = 0;
    s.transport.lastNavButton = NavButton::kNone;
    s.requests.shared.action = Action::kNone;
}
} // namespace

void StepNext(PlayerState& s, MediaDevice& device, OpenHost& host)
{
    const int n = s.list.playListCount();
    if (n <= 0) {
        device.Close();
        EndStep(s);
        return;
    }

    int cursor = s.settings.randomMode ? s.list.shufflePos : s.list.currentIndex;
    const bool typed = s.points.typedNumberTimer > 1;
    if (!typed)
        cursor += 1;
    else if (s.transport.lastNavButton == NavButton::kNextRight)
        cursor = s.points.typedNumber - 1;
    else
        cursor += s.points.typedNumber;
    // A typed 0 with the right button names no entry; the first is nearest.
    cursor = std::max(cursor, 0);

    if (cursor >= n) {
        cursor = typed ? n - 1 : 0;
        if (!s.settings.repeatMode) {
            // The end of the list: playback stops and nothing is opened.
            device.Close();
            MoveTo(s, cursor);
            host.MarkEditorCurrent(s.list.currentIndex);
            ShowTrackNumber(s);
            EndStep(s);
            return;
        }
    }

    MoveTo(s, cursor);
    OpenOrMark(s, device, host);
    ShowTrackNumber(s);
    EndStep(s);
}

void StepBack(PlayerState& s, MediaDevice& device, OpenHost& host)
{
    const int n = s.list.playListCount();
    if (n <= 0) {
        device.Close();
        EndStep(s);
        return;
    }

    if (s.list.backRepeatTimer <= 2 && s.points.typedNumber == 0) {
        // The first press goes back to the start of the current file.
        s.transport.position = 0;
        device.SeekTo(0);
        if (!s.transport.paused)
            device.Play();
    } else {
        int cursor = s.settings.randomMode ? s.list.shufflePos : s.list.currentIndex;
        const bool typed = s.points.typedNumberTimer > 1;
        if (!typed)
            cursor -= 1;
        else if (s.transport.lastNavButton == NavButton::kBackRight)
            cursor = s.points.typedNumber - 1;
        else
            cursor -= s.points.typedNumber;
        if (cursor < 0)
            cursor = typed ? 0 : n - 1;
        // A typed number can name an entry past the end; the last is nearest.
        cursor = std::min(cursor, n - 1);

        MoveTo(s, cursor);
        OpenOrMark(s, device, host);
    }

    s.list.backRepeatTimer = 30;
    ShowTrackNumber(s);
    EndStep(s);
}
