/*
 * Builds the text commands for the device opened under the alias "movie", sends them through the
 * port and parses the replies, then layers transport operations on them that read and write the
 * shared PlayerState. Tell sends a command, Ask returns a reply, and numeric replies go through
 * ParseDecimal. Work that must follow an open waits in afterOpen_ while tick.openPending is set,
 * and OpenFinished runs it once that open ends. Close, TogglePlayPause, SeekRelative and
 * ApplySourceRect change transport and video fields alongside the commands they send.
 */
#include "playback/media_device.h"

#include "platform/decimal.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
// Formats one integer into a 64-byte buffer; snprintf cuts off anything longer, so the patterns
// here stay short.
std::string Format(const char* pattern, int a)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

// Same as Format with four integers, e.g. "put movie source at 32 24 576 432", in a 96-byte
// buffer.
std::string Format4(const char* pattern, int a, int b, int c, int d)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
    return buffer;
}
} // namespace

void MediaDevice::AfterOpen(std::function<void()> then)
{
    // With no open under way the callback runs now; otherwise callbacks queue and later run in the
    // order they were added.
    if (state_.tick.openPending)
        afterOpen_.push_back(std::move(then));
    else
        then();
}

void MediaDevice::OpenFinished()
{
    // What runs may begin another open, and wait for that one.
    std::vector<std::function<void()>> waiting = std::exchange(afterOpen_, {});
    // Before each callback the pending flag is checked again: if an earlier callback started
    // another open, the rest go back to the front of the queue, ahead of anything queued during
    // this run, and wait for that open.
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (state_.tick.openPending) {
            afterOpen_.insert(afterOpen_.begin(), waiting.begin() + i, waiting.end());
            return;
        }
        waiting[i]();
    }
}

void MediaDevice::OpenFile(const std::string& path)
{
    // Counted when the command is sent, whether or not the device then opens the file.
    ++opens_;
    port_.Tell("open \"" + path + "\" type mpegvideo alias movie");
}

void MediaDevice::CloseMovie() { port_.Tell("close movie"); }
void MediaDevice::Stop() { port_.Tell("stop movie"); }
void MediaDevice::Play() { port_.Tell("play movie"); }
void MediaDevice::PlayFrom(int position) { port_.Tell(Format("play movie from %d", position)); }
void MediaDevice::Pause() { port_.Tell("pause movie"); }
void MediaDevice::SeekTo(int position) { port_.Tell(Format("seek movie to %d", position)); }

int MediaDevice::StatusPosition() { return ParseDecimal(port_.Ask("status movie position")); }
int MediaDevice::StatusLength() { return ParseDecimal(port_.Ask("status movie length")); }

DeviceMode MediaDevice::StatusMode()
{
    const std::string mode = port_.Ask("status movie mode");
    // An empty reply means nothing is open.
    return mode.empty()        ? DeviceMode::kNotOpen
           : mode == "stopped" ? DeviceMode::kStopped
           : mode == "playing" ? DeviceMode::kPlaying
           : mode == "paused"  ? DeviceMode::kPaused
                               : DeviceMode::kOther;
}

std::optional<TimeFormat> MediaDevice::StatusTimeFormat()
{
    const std::string format = port_.Ask("status movie time format");
    if (format == "frames")
        return TimeFormat::kFrames;
    if (format == "milliseconds")
        return TimeFormat::kMilliseconds;
    // Any other reply, the empty one included, gives no format.
    return std::nullopt;
}
void MediaDevice::SetFramesFormat() { port_.Tell("set movie time format frames"); }
void MediaDevice::SetMillisecondsFormat() { port_.Tell("set movie time format milliseconds"); }

void MediaDevice::AttachWindow(unsigned long long handle)
{
    port_.Tell("window movie handle " + std::to_string(handle));
}

void MediaDevice::DetachWindow() { port_.Tell("window movie handle default"); }
void MediaDevice::DetachWindowMinimized()
{
    port_.Tell("window movie handle default state minimized");
}

void MediaDevice::WhereDestination(int& x, int& y, int& width, int& height)
{
    const std::string reply = port_.Ask("where movie destination");
    int* fields[4] = {&x, &y, &width, &height};
    std::size_t start = 0;
    // Splits the reply at single spaces into at most four fields: "0 0 640 480" gives x 0, y 0,
    // width 640, height 480. A shorter reply stops the loop early and leaves the later fields as
    // they were.
    for (int i = 0; i < 4 && start < reply.size(); ++i) {
        std::size_t end = reply.find(' ', start);
        if (end == std::string::npos)
            end = reply.size();
        *fields[i] = ParseDecimal(std::string_view(reply).substr(start, end - start));
        start = end + 1;
    }
}

void MediaDevice::PutSource(int x, int y, int width, int height)
{
    port_.Tell(Format4("put movie source at %d %d %d %d", x, y, width, height));
}

void MediaDevice::PutDestination(int x, int y, int width, int height)
{
    port_.Tell(Format4("put movie destination at %d %d %d %d", x, y, width, height));
}

TimeFormat MediaDevice::SetTimeFormat(TimeFormat format)
{
    // A command goes out only when the device reports the other format; with no reply (nothing
    // open) nothing is sent, yet the asked-for format is still returned and callers store it.
    const std::optional<TimeFormat> current = StatusTimeFormat();
    if (format == TimeFormat::kFrames && current == TimeFormat::kMilliseconds)
        SetFramesFormat();
    else if (format == TimeFormat::kMilliseconds && current == TimeFormat::kFrames)
        SetMillisecondsFormat();
    return format;
}

void MediaDevice::Close()
{
    // The A-B repeat is cleared before the close, and the knob, typed number and index display are
    // reset so the next file starts from zero.
    state_.transport.abRepeatState = AbRepeat::kOff;
    state_.transport.abPointAMs = 0;
    state_.transport.abPointAFrames = 0;
    CloseMovie();
    state_.transport.mediaClosed = true;
    // A stop also ends the pause before passing over an unplayable entry.
    state_.transport.skipCountdownMs = 0;
    state_.transport.openCurrentAfter = false;
    state_.transport.paused = false;
    state_.bar.positionKnobX = 0;
    state_.points.typedNumber = 0;
    state_.points.typedNumberTimer = 0;
    state_.points.indexNumber = 0;
    state_.points.trackNumberTimer = 0;
    state_.points.trackNumberShown = 0;
}

void MediaDevice::TogglePlayPause()
{
    // With nothing open a press always opens and plays: a closed device has
    // nothing to pause.
    state_.transport.paused = !state_.transport.paused && !state_.transport.mediaClosed;
    if (state_.transport.searchLevel != 0) {
        // A press during a search always resumes normal play.
        state_.transport.paused = false;
        state_.transport.searchLevel = 0;
    }
    if (!state_.transport.paused) {
        if (state_.transport.mediaClosed) {
            // Opening starts from the beginning of the entry.
            state_.transport.position = 0;
            // Without a hook nothing opens; the AfterOpen callback then runs at once, finds the
            // device still closed and sends nothing.
            if (openCurrentEntry)
                openCurrentEntry();
            // The open plays what it opened; one that failed has already
            // counted the entry as unplayable and closed the device, and
            // nothing more is sent to it.
            AfterOpen([this] {
                if (!state_.transport.mediaClosed)
                    Play();
            });
        } else {
            Play();
            Play();
        }
        state_.transport.paused = false;
    } else {
        Pause();
        // Read right after the pause, so the kept position is where the device actually stopped.
        state_.transport.position = StatusPosition();
    }
}

int MediaDevice::SeekRelative(SeekMode mode, int amount)
{
    SetTimeFormat(mode == SeekMode::kFramesByLevel ? TimeFormat::kFrames
                                                   : TimeFormat::kMilliseconds);
    // Only the level-based modes use this unit: kSecond gives 1000, k30Ms gives 30, and kOne or
    // any other value gives 1.
    const int unit = amount == seek_unit::kSecond ? 1000 : amount == seek_unit::k30Ms ? 30 : 1;
    state_.transport.position = StatusPosition();

    // Wide arithmetic: a position near the end plus a long step must not wrap.
    long long target = state_.transport.position;
    // The level is held to -9..9, so the table index below stays within 0..9.
    const int level = std::clamp(state_.transport.searchLevel, -9, 9);
    if (mode != SeekMode::kOffsetMilliseconds) {
        if (level > 0) {
            // The millisecond mode reads one step further up the table, capped at 9: at level 3 it
            // uses kSearchSteps[4], the frame mode kSearchSteps[3].
            const int index = mode == SeekMode::kMillisecondsByLevel ? std::min(level + 1, 9)
                                                                     : std::min(level, 9);
            target += static_cast<long long>(kSearchSteps[index]) * unit;
        } else {
            // Level 0 also goes here and steps back by kSearchSteps[0] times the unit; level -2
            // steps back by kSearchSteps[2] times the unit.
            target -= static_cast<long long>(kSearchSteps[-level]) * unit;
        }
    } else {
        target += amount;
    }
    // Keeps the target on the device's scale: a position of 500 minus a 1000 step seeks to 0.
    target = std::clamp<long long>(target, 0, INT_MAX);

    SeekTo(static_cast<int>(target));
    // The seek happened in the format chosen above; the working format comes back afterwards.
    state_.transport.timeFormatMs = SetTimeFormat(state_.transport.timeFormatMs);
    // Read after the format is restored, so the returned position is in the working format.
    state_.transport.position = StatusPosition();
    return state_.transport.position;
}

void MediaDevice::ApplySourceRect()
{
    // Size modes above 6 crop to 90% on each axis; otherwise the zoom factors decide.
    const double factorX = state_.settings.fullScreenSizeMode > 6 ? 0.9 : state_.video.zoomX;
    const double factorY = state_.settings.fullScreenSizeMode > 6 ? 0.9 : state_.video.zoomY;
    // Centres the crop: a 640-wide picture at 0.9 gives sourceX int(64)/2 = 32 and sourceWidth
    // 576.
    state_.video.sourceX = static_cast<int>(state_.video.videoWidth * (1 - factorX)) / 2;
    state_.video.sourceY = static_cast<int>(state_.video.videoHeight * (1 - factorY)) / 2;
    state_.video.sourceWidth = static_cast<int>(state_.video.videoWidth * factorX);
    state_.video.sourceHeight = static_cast<int>(state_.video.videoHeight * factorY);
    // The pan may move the crop at most as far as its centred margin, here -32..32; abs keeps the
    // bounds ordered when a factor above 1 makes the margin negative.
    state_.video.panX = std::clamp(state_.video.panX, -std::abs(state_.video.sourceX),
                                   std::abs(state_.video.sourceX));
    state_.video.panY = std::clamp(state_.video.panY, -std::abs(state_.video.sourceY),
                                   std::abs(state_.video.sourceY));
    PutSource(state_.video.sourceX + state_.video.panX, state_.video.sourceY + state_.video.panY,
              state_.video.sourceWidth, state_.video.sourceHeight);
}

void MediaDevice::GoToPosition()
{
    // A paused file only seeks, so it shows the frame there without starting to play.
    if (state_.transport.paused)
        SeekTo(state_.transport.position);
    else
        PlayFrom(state_.transport.position);
}

void MediaDevice::Resume()
{
    if (state_.transport.paused) {
        // Where the device stands: a pause by a key or the still button
        // keeps no position of its own, and the kept one may be that of the
        // last seek, or 0.
        state_.transport.position = StatusPosition();
        SeekTo(state_.transport.position);
    } else {
        Play();
    }
}
