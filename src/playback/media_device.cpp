#include "playback/media_device.h"

#include "platform/decimal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>

namespace {
std::string Format(const char* pattern, int a)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

std::string Format4(const char* pattern, int a, int b, int c, int d)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
    return buffer;
}
} // namespace

void MediaDevice::Send(std::string_view command) { port_.send(command, 0); }

std::string MediaDevice::Query(std::string_view command, std::size_t replyCapacity)
{
    return port_.send(command, replyCapacity);
}

void MediaDevice::OpenFile(const std::string& path)
{
    Send("open \"" + path + "\" type mpegvideo alias movie");
}

void MediaDevice::CloseMovie() { Send("close movie"); }
void MediaDevice::Stop() { Send("stop movie"); }
void MediaDevice::Play() { Send("play movie"); }
void MediaDevice::PlayFrom(int position) { Send(Format("play movie from %d", position)); }
void MediaDevice::Pause() { Send("pause movie"); }
void MediaDevice::SeekTo(int position) { Send(Format("seek movie to %d", position)); }

int MediaDevice::StatusPosition(std::size_t replyCapacity)
{
    return ParseDecimal(Query("status movie position", replyCapacity));
}

int MediaDevice::StatusLength() { return ParseDecimal(Query("status movie length", kReply)); }
std::string MediaDevice::StatusMode() { return Query("status movie mode", kModeReply); }
std::string MediaDevice::StatusTimeFormat() { return Query("status movie time format", kReply); }
void MediaDevice::SetFramesFormat() { Send("set movie time format frames"); }
void MediaDevice::SetMillisecondsFormat() { Send("set movie time format milliseconds"); }

void MediaDevice::AttachWindow(unsigned long long handle)
{
    Send("window movie handle " + std::to_string(handle));
}

void MediaDevice::DetachWindow() { Send("window movie handle default"); }
void MediaDevice::DetachWindowMinimized() { Send("window movie handle default state minimized"); }

void MediaDevice::WhereDestination(int& x, int& y, int& width, int& height)
{
    const std::string reply = Query("where movie destination", kReply);
    int* fields[4] = {&x, &y, &width, &height};
    std::size_t start = 0;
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
    Send(Format4("put movie source at %d %d %d %d", x, y, width, height));
}

void MediaDevice::PutDestination(int x, int y, int width, int height)
{
    Send(Format4("put movie destination at %d %d %d %d", x, y, width, height));
}

int MediaDevice::SetTimeFormat(int useMilliseconds)
{
    const std::string current = StatusTimeFormat();
    if (useMilliseconds == 0 && current == "milliseconds")
        SetFramesFormat();
    else if (useMilliseconds != 0 && current == "frames")
        SetMillisecondsFormat();
    return useMilliseconds;
}

void MediaDevice::Close()
{
    state_.abRepeatState = 0;
    state_.abPointAMs = 0;
    state_.abPointAFrames = 0;
    CloseMovie();
    state_.mediaClosed = 1;
    state_.paused = 0;
    state_.positionKnobX = 0;
    state_.typedNumber = 0;
    state_.typedNumberTimer = 0;
    state_.indexNumber = 0;
    state_.trackNumberTimer = 0;
    state_.trackNumberShown = 0;
}

void MediaDevice::TogglePlayPause()
{
    state_.paused = state_.paused ? 0 : 1;
    if (state_.searchLevel != 0) {
        // A press during a search always resumes normal play.
        state_.paused = 0;
        state_.searchLevel = 0;
    }
    if (state_.paused == 0) {
        if (state_.mediaClosed == 1) {
            state_.position = 0;
            if (openCurrentEntry)
                openCurrentEntry();
            state_.mediaClosed = 0;
        } else {
            Play();
        }
        Play();
        state_.paused = 0;
    } else {
        Pause();
        state_.position = StatusPosition(kPollReply);
    }
}

int MediaDevice::SeekRelative(int mode, int amount)
{
    SetTimeFormat(mode >= 1 ? 1 : 0);
    const int unit = amount == 0 ? 1000 : amount == 1 ? 30 : 1;
    state_.position = StatusPosition();

    // Wide arithmetic: a position near the end plus a long step must not wrap.
    long long target = state_.position;
    const int level = std::clamp(state_.searchLevel, -9, 9);
    if (mode == 1 || mode == 0) {
        if (level > 0) {
            const int index = mode == 1 ? std::min(level + 1, 9) : std::min(level, 9);
            target += static_cast<long long>(kSearchSteps[index]) * unit;
        } else {
            target -= static_cast<long long>(kSearchSteps[-level]) * unit;
        }
    } else {
        target += amount;
    }
    target = std::clamp<long long>(target, 0, INT_MAX);

    SeekTo(static_cast<int>(target));
    state_.timeFormatMs = SetTimeFormat(state_.timeFormatMs);
    state_.position = StatusPosition();
    return state_.position;
}

void MediaDevice::ApplySourceRect()
{
    const double factorX = state_.fullScreenSizeMode > 6 ? 0.9 : state_.zoomX;
    const double factorY = state_.fullScreenSizeMode > 6 ? 0.9 : state_.zoomY;
    state_.sourceX = static_cast<int>(state_.videoWidth * (1 - factorX)) / 2;
    state_.sourceY = static_cast<int>(state_.videoHeight * (1 - factorY)) / 2;
    state_.sourceWidth = static_cast<int>(state_.videoWidth * factorX);
    state_.sourceHeight = static_cast<int>(state_.videoHeight * factorY);
    state_.panX = std::clamp(state_.panX, -std::abs(state_.sourceX), std::abs(state_.sourceX));
    state_.panY = std::clamp(state_.panY, -std::abs(state_.sourceY), std::abs(state_.sourceY));
    PutSource(state_.sourceX + state_.panX, state_.sourceY + state_.panY, state_.sourceWidth,
              state_.sourceHeight);
}
