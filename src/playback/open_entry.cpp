#include "playback/open_entry.h"

#include "platform/path_split.h"
#include "playback/file_facts.h"
#include "playback/full_screen_destination.h"
#include "playback/resume_step.h"
#include "playback/unplayable_entry.h"
#include "playback/video_layout.h"

#include "platform/log.h"

#include <cstdio>

std::string TitleLine(const std::string& fileName, int lengthMs)
{
    const int seconds = lengthMs / 1000;
    char time[48];
    std::snprintf(time, sizeof time, "<%d:%02d:%02d>", seconds / 3600, seconds % 3600 / 60,
                  seconds % 3600 % 60);
    return " " + fileName + "  " + time + " |";
}

std::string TagLine(const std::string& title, const std::string& artist)
{
    return " " + title + " ： " + artist + "  |";
}

void RenderOpenFileTitles(const PlayerState& s, OpenHost& host, const std::string& notice)
{
    const PathParts parts = SplitPath(s.media.currentPath);
    std::string line1 = TitleLine(parts.name + parts.extension, s.media.lengthMs);
    if (!notice.empty())
        line1 += " " + notice + " |";
    host.RenderTitleText(line1,
                         s.media.tagFound ? TagLine(s.media.tagTitle, s.media.tagArtist) : line1);
}

namespace {
// How long an open waits for the file's tags once the device has the file:
// past it the file plays without them (a tag of millions of frames).
constexpr double kTagWaitSeconds = 3.0;

// The tags and rates from what was read meanwhile, or read now for a device
// that opens at once.
bool TakeOpenedFileFacts(PlayerState& s)
{
    const std::shared_ptr<BackgroundRead<FileReading>> read = std::move(s.reads.openedFile);
    if (!read)
        return TakeFileFacts(s);
    if (read->Ready())
        return TakeFileFacts(s, read->Take());
    qCWarning(lcDevice).noquote() << "the tags of" << QString::fromStdString(s.media.currentPath)
                                  << "took too long to read; it plays without them";
    return TakeFileFacts(s, FileReading{});
}

// The rest of the open, once the device has the file: what the file says
// of itself, the device opened on it, the picture placed, the lengths, the
// index points, play, the title lines and the bar's place.
void FinishOpen(PlayerState& s, MediaDevice& device, OpenHost& host)
{
    const PathParts parts = SplitPath(s.media.currentPath);
    const std::string fileName = parts.name + parts.extension;

    // The tags and the rates, read before the device plays the file.
    const bool tagFound = TakeOpenedFileFacts(s);

    // Open by the whole path: the process's current folder plays no
    // part, so no file of the same name elsewhere can stand in for it.
    device.OpenFile(s.media.currentPath);
    if (device.StatusMode() == DeviceMode::kNotOpen) {
        // Nothing open: the file could not be played. The title says so and
        // the list goes on shortly.
        MarkUnplayable(s, device);
        const std::string line = UnplayableLine(fileName);
        host.RenderTitleText(line, line);
        // Shown from the LCD's left edge at once, not brought in from the
        // right: the pause before the next entry is short.
        s.bar.titleScrollStarted = true;
        s.bar.titleScrollX = 0;
        s.bar.seekDrag = KnobDrag::kNone;
        s.tick.loadBusy = false;
        host.MarkEditorCurrent(s.list.currentIndex);
        if (s.windows.appActive)
            host.FocusControlTarget();
        return;
    }
    s.transport.unplayableInARow = 0;
    device.Stop();

    // The picture goes to its window; its native size comes back.
    if (s.windows.fullScreen) {
        device.DetachWindow();
        device.AttachWindow(host.VideoWindowHandle(true));
        device.WhereDestination(s.video.videoX, s.video.videoY, s.video.videoWidth,
                                s.video.videoHeight);
        SetFullScreenDestination(s);
        device.PutDestination(s.video.destX, s.video.destY + kVideoTopMargin, s.video.destWidth,
                              s.video.destHeight);
    } else {
        s.video.zoomPercentTimer = 0;
        if (s.settings.videoSizeIndex > kLargestScaledSize) {
            device.DetachWindowMinimized();
            device.AttachWindow(host.VideoWindowHandle(false));
            host.PlaceBarAtBottom();
        } else {
            device.AttachWindow(host.VideoWindowHandle(false));
        }
        device.WhereDestination(s.video.videoX, s.video.videoY, s.video.videoWidth,
                                s.video.videoHeight);
    }

    // Both lengths, back in the working format afterwards.
    const TimeFormat workingFormat = s.transport.timeFormatMs;
    device.SetTimeFormat(TimeFormat::kFrames);
    s.media.lengthFrames = device.StatusLength();
    device.SetTimeFormat(TimeFormat::kMilliseconds);
    s.media.lengthMs = device.StatusLength();
    s.transport.timeFormatMs = device.SetTimeFormat(workingFormat);
    // A file left unfinished goes back where it was; play starts there.
    const int start = ResumeAtOpen(s, device);

    // Index points, titles, layout; then play. The first windowed layout
    // of the file fits its picture to the screen.
    s.video.fitPending = true;
    host.LoadIndex();
    host.LoadTitles();
    host.LayoutVideo();
    if (s.windows.fullScreen) {
        if (s.list.playListCount() == 0) {
            s.requests.shared.action = Action::kClose;
        } else {
            // Play starts when the full-screen layout's countdown ends; with
            // the control panel shown the layout arms none, so it starts now.
            s.transport.mediaClosed = false;
            s.transport.paused = false;
        }
        if (s.video.zoomX < 1.0 || s.video.zoomY < 1.0)
            device.ApplySourceRect();
        s.transport.position = start;
        if (s.list.playListCount() > 0 && s.windows.panelShown)
            device.Play();
    } else {
        if (s.list.playListCount() == 0) {
            s.requests.shared.action = Action::kClose;
        } else {
            s.transport.mediaClosed = false;
            s.transport.paused = false;
            device.Play();
        }
        s.transport.position = start;
        s.bar.seekDrag = KnobDrag::kNone;
    }

    // The title lines for the marquee, with what the device asks the user to
    // know (a decoder to install) after the name.
    s.media.tagFound = tagFound;
    RenderOpenFileTitles(s, host, device.TakeNotice());
    s.bar.titleScrollStarted = false;
    s.bar.titleScrollX = -141;

    // Keep the control bar's place in the z-order.
    if (s.settings.alwaysOnTop && s.windows.minimizeState == Minimize::kNone) {
        host.SetBarTopMost(false);
        host.SetBarTopMost(true);
    } else if (KeepsPicture(s.windows.minimizeState)) {
        host.SetBarTopMost(true);
        if (!s.settings.alwaysOnTop)
            host.SetBarTopMost(false);
    }

    // The open is done: the editor marks the entry, the keys go back to
    // the bar.
    s.tick.loadBusy = false;
    host.MarkEditorCurrent(s.list.currentIndex);
    if (s.windows.appActive)
        host.FocusControlTarget();
}
} // namespace

void OpenCurrentEntry(PlayerState& s, MediaDevice& device, OpenHost& host)
{
    // Nothing of the previous file carries over; its new points are kept
    // first, and a pending skip past an unplayable entry is overtaken. An
    // entry chosen while nothing was open is the one opening now, whichever
    // way the open came (PLAY, the media keys, the editor, a middle click):
    // its title shows again.
    host.SaveIndex();
    s.list.selectionPending = false;
    s.transport.skipCountdownMs = 0;
    s.transport.openCurrentAfter = false;
    s.bar.emptyListShown = false;
    s.points.indexModified = false;
    s.transport.abRepeatState = AbRepeat::kOff;
    s.transport.abPointAMs = 0;
    s.transport.abPointAFrames = 0;
    s.tick.loadBusy = true;
    s.media.isMp3 = false;
    s.media.audioRates = false;
    s.media.tagFound = false;
    s.media.tagTitle.clear();
    s.media.tagArtist.clear();
    s.media.tagAlbum.clear();
    s.media.tagTrackNumber = 0;
    s.media.coverArtPath.clear();
    s.transport.searchLevel = 0;
    // The delays were the last file's; the speed stays the user's.
    s.transport.subtitleDelayMs = 0;
    s.transport.audioDelayMs = 0;
    device.SetDelays(0, 0);

    // The entry, pulled back into the list; an empty list closes the
    // device.
    if (s.list.playListCount() == 0) {
        // A file still loading for an open before this one is let go.
        if (s.tick.openPending)
            device.AbandonOpen();
        device.Close();
        s.tick.loadBusy = false;
        if (s.windows.appActive)
            host.FocusControlTarget();
        s.tick.openPending = false;
        s.reads.openedFile.reset();
        device.OpenFinished();
        return;
    }
    if (s.list.currentIndex >= s.list.playListCount())
        s.list.currentIndex = s.list.playListCount() - 1;
    if (s.list.currentIndex < 0)
        s.list.currentIndex = 0;

    // Its path, extension and folder.
    s.media.currentPath = s.list.entries.At(s.list.currentIndex);
    const PathParts parts = SplitPath(s.media.currentPath);
    s.media.extensionText = parts.extension;
    s.settings.currentFolder = parts.drive + parts.folder;

    // The previous file is stopped, detached and closed first.
    if (!s.windows.fullScreen)
        s.bar.seekDrag = KnobDrag::kFollowing; // no position polls until the new file plays
    device.Stop();
    device.DetachWindow();
    device.CloseMovie();

    // The engine starts on the file now; the file's own reads wait until it
    // has it (they would otherwise hold the bar on a slow disk).
    device.BeginOpen(s.media.currentPath);
    s.reads.openedFile.reset();
    if (device.OpensAhead())
        s.reads.openedFile = std::make_shared<BackgroundRead<FileReading>>(
            [path = s.media.currentPath, extension = s.media.extensionText] {
                return ReadOpenedFile(path, extension);
            });
    s.tick.openPending = true;
    ContinueOpen(s, device, host);
}

void ContinueOpen(PlayerState& s, MediaDevice& device, OpenHost& host)
{
    if (!s.tick.openPending || !device.OpenReady())
        return;
    const auto& read = s.reads.openedFile;
    if (read && !read->Ready() && read->Seconds() < kTagWaitSeconds)
        return;
    s.tick.openPending = false;
    FinishOpen(s, device, host);
    device.OpenFinished();
}

void AbandonOpen(PlayerState& s, MediaDevice& device)
{
    if (!s.tick.openPending)
        return;
    device.AbandonOpen();
    device.DropAfterOpen();
    s.reads.openedFile.reset();
    s.tick.openPending = false;
    s.tick.loadBusy = false;
}
