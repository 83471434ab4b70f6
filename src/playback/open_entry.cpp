#include "playback/open_entry.h"

#include "platform/path_split.h"
#include "playback/media_tags.h"
#include "playlist/play_list.h"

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

namespace {

void SetFullScreenDestination(PlayerState& s)
{
    const int w = s.videoWidth, h = s.videoHeight;
    switch (s.fullScreenSizeMode) {
    case 0:
        s.videoScaledWidth = static_cast<int>(w / 2.0);
        s.videoScaledHeight = static_cast<int>(h / 2.0);
        return;
    case 1:
    case 2:
    case 3: {
        int n = 0;
        for (int k = 1; k <= s.fullScreenSizeMode; ++k)
            if (s.screenWidth >= k * w && s.screenHeight >= k * h)
                ++n;
        s.destWidth = n * w;
        s.destHeight = n * h;
        s.destX = (s.screenWidth - s.destWidth) / 2;
        s.destY = (s.screenHeight - s.destHeight) / 2;
        return;
    }
    case 4: {
        if (w <= 0 || h <= 0)
            break; // no picture size to fit: fill the screen
        const float sx = float(s.screenWidth) / float(w);
        const float sy = float(s.screenHeight) / float(h);
        const float scale = sx < sy ? sx : sy;
        s.destWidth = static_cast<int>(w * scale);
        s.destHeight = static_cast<int>(h * scale);
        s.destX = static_cast<int>(s.screenWidth - w * scale) / 2;
        s.destY = static_cast<int>(s.screenHeight - h * scale) / 2;
        return;
    }
    default:
        break;
    }
    s.destX = 0;
    s.destY = 0;
    s.destWidth = s.screenWidth;
    s.destHeight = s.screenHeight;
}

} // namespace

void OpenCurrentEntry(PlayerState& s, MediaDevice& device, const PlayList& list, OpenHost& host)
{
    // 1. Nothing of the previous file carries over.
    s.indexModified = 0;
    s.abRepeatState = 0;
    s.abPointAMs = 0;
    s.abPointAFrames = 0;
    s.loadBusy = 1;
    s.isMp3 = 0;
    s.searchLevel = 0;

    // 2-3. The entry, pulled back into the list.
    s.playListCount = list.Count();
    if (s.playListCount == 0) {
        device.Close();
        s.loadBusy = 0;
        if (s.appActive == 1)
            host.FocusControlTarget();
        return;
    }
    if (s.currentIndex >= s.playListCount)
        s.currentIndex = s.playListCount - 1;
    if (s.currentIndex < 0)
        s.currentIndex = 0;

    // 4-5. Its parts.
    s.currentPath = list.At(s.currentIndex);
    const PathParts parts = SplitPath(s.currentPath);
    s.extensionText = parts.extension;
    const std::string folder = parts.drive + parts.folder;
    s.currentFolder = folder;
    const std::string fileName = parts.name + parts.extension;

    // 6. The previous file is stopped, detached and closed first.
    if (s.fullScreen == 1)
        host.ReadPanelValues();
    else
        s.seekDrag = 1; // no position polls until the new file plays
    device.Stop();
    device.DetachWindow();
    device.CloseMovie();

    // 7. The tag and, for MP3 files, the audio header.
    const MediaFileFacts facts = InspectMediaFile(s.currentPath, s.extensionText);
    Id3v1 tag;
    if (facts.readable) {
        s.fileSize = facts.fileSize;
        tag = facts.tag;
        if (facts.isMp3) {
            s.isMp3 = 1;
            if (facts.header.found) {
                const int kbps = facts.header.bitrateKbps;
                s.bitrateHundreds = kbps / 100 % 10;
                s.bitrateTens = kbps / 10 % 10;
                s.bitrateUnits = kbps % 10;
                s.sampleRateTens = facts.header.sampleRateKhz / 10 % 10;
                s.sampleRateUnits = facts.header.sampleRateKhz % 10;
            }
        }
    }

    // 8-9. Open by the whole path: the process's current folder plays no
    // part, so no file of the same name elsewhere can stand in for it.
    device.OpenFile(s.currentPath);
    device.Stop();

    // 10. The picture goes to its window; its native size comes back.
    if (s.fullScreen == 1) {
        device.DetachWindow();
        device.AttachWindow(host.VideoWindowHandle(true));
        device.WhereDestination(s.videoX, s.videoY, s.videoWidth, s.videoHeight);
        SetFullScreenDestination(s);
        device.PutDestination(s.destX, s.destY + s.videoTopMargin, s.destWidth, s.destHeight);
    } else {
        s.zoomPercentTimer = 0;
        if (s.videoSizeIndex > 5) {
            device.DetachWindowMinimized();
            device.AttachWindow(host.VideoWindowHandle(false));
            host.PlaceBarAtBottom();
        } else {
            device.AttachWindow(host.VideoWindowHandle(false));
        }
        device.WhereDestination(s.videoX, s.videoY, s.videoWidth, s.videoHeight);
    }

    // 11. Both lengths, back in the working format afterwards.
    const int workingFormat = s.timeFormatMs;
    device.SetTimeFormat(0);
    s.lengthFrames = device.StatusLength();
    device.SetTimeFormat(1);
    s.lengthMs = device.StatusLength();
    s.timeFormatMs = device.SetTimeFormat(workingFormat);

    // 12. Index points, titles, layout; then play.
    s.playListCount = list.Count();
    host.LoadIndex();
    host.LoadTitles();
    host.LayoutVideo();
    if (s.fullScreen == 1) {
        if (s.playListCount == 0) {
            s.pendingAction = 4;
        } else {
            // Play starts when the full-screen layout's countdown ends.
            s.mediaClosed = 0;
            s.paused = 0;
        }
        if (s.zoomX < 1.0 || s.zoomY < 1.0)
            device.ApplySourceRect();
        s.position = 0;
    } else {
        if (s.playListCount == 0) {
            s.pendingAction = 4;
        } else {
            s.mediaClosed = 0;
            s.paused = 0;
            device.Play();
        }
        s.position = 0;
        s.seekDrag = 0;
    }

    // 13. The title lines for the marquee.
    const std::string line1 = TitleLine(fileName, s.lengthMs);
    host.RenderTitleText(line1, tag.found ? TagLine(tag.title, tag.artist) : line1);
    s.titleScrollStarted = 0;
    s.titleScrollX = -141;

    // 14. Keep the control bar's place in the z-order.
    if (s.alwaysOnTop == 1 && s.minimizeState == 0) {
        host.SetBarTopMost(false);
        host.SetBarTopMost(true);
    } else if (s.minimizeState >= 2) {
        host.SetBarTopMost(true);
        if (s.alwaysOnTop == 0)
            host.SetBarTopMost(false);
    }

    // 15-16.
    s.loadBusy = 0;
    host.MarkEditorCurrent(s.currentIndex);
    if (s.appActive == 1)
        host.FocusControlTarget();
}
