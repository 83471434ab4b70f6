#pragma once

#include "platform/mci_port.h"
#include "player_state.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every command the player sends to the media device, and the small transport
// operations built directly on them. The device is always opened under the
// alias "movie"; replies are parsed as decimal numbers, an empty reply as 0.
// How SeekRelative moves the position.
enum class SeekMode { kFramesByLevel = 0, kMillisecondsByLevel = 1, kOffsetMilliseconds = 3 };

// The unit of a seek by level: a second, 30 ms, or one (frame or ms).
namespace seek_unit {
constexpr int kSecond = 0;
constexpr int k30Ms = 1;
constexpr int kOne = 2;
} // namespace seek_unit

// What the device says it is doing.
enum class DeviceMode {
    kNotOpen, // nothing open (also the answer of a device that failed)
    kStopped,
    kPlaying,
    kPaused,
    kOther, // any other answer (seeking, not ready)
};

// The sound as the settings ask for it.
inline SoundChoice SoundOf(const Settings& settings)
{
    return {settings.audioDevice, settings.replayGain, settings.nightMode};
}

class MediaDevice {
public:
    MediaDevice(PlayerState& state, MciPort& port) : state_(state), port_(port) {}

    // Opens the current play list entry; TogglePlayPause needs it while closed.
    std::function<void()> openCurrentEntry;

    // --- the wire format -------------------------------------------------
    void OpenFile(const std::string& path); // the whole path
    // How many files were opened so far.
    unsigned long long Opens() const { return opens_; }
    // An open that does not hold the bar: the file starts loading, and the
    // open is sent once the load is ready (see MciPort::BeginOpen).
    void BeginOpen(const std::string& path) { port_.BeginOpen(path); }
    bool OpenReady() { return port_.OpenReady(); }
    void AbandonOpen() { port_.AbandonOpen(); }
    bool OpensAhead() const { return port_.OpensAhead(); }
    // Runs `then` once the open under way has finished (at once when none
    // is): what a caller does after an open waits for it.
    void AfterOpen(std::function<void()> then);
    // The open has finished: what waited for it runs. Or it was given up:
    // nothing that waited runs.
    void OpenFinished();
    void DropAfterOpen() { afterOpen_.clear(); }
    void CloseMovie();
    void Stop();
    void Play();
    void PlayFrom(int position);
    void Pause();
    void SeekTo(int position);
    int StatusPosition();
    int StatusLength();
    DeviceMode StatusMode();
    // Nothing while nothing is open.
    std::optional<TimeFormat> StatusTimeFormat();
    void SetFramesFormat();
    void SetMillisecondsFormat();
    void AttachWindow(unsigned long long handle);
    void DetachWindow();
    void DetachWindowMinimized();
    // Fills x, y, width, height from the reply; an empty reply leaves them.
    void WhereDestination(int& x, int& y, int& width, int& height);
    void PutSource(int x, int y, int width, int height);
    void PutDestination(int x, int y, int width, int height);

    // --- transport operations ---------------------------------------------
    // Switches the device to the format; returns it.
    TimeFormat SetTimeFormat(TimeFormat format);
    void Close();
    void TogglePlayPause();
    // By the search level, in milliseconds or in frames, amount naming the
    // step's unit (SeekUnit); or by amount, a signed offset in milliseconds.
    // Returns the new position.
    int SeekRelative(SeekMode mode, int amount);
    void ApplySourceRect();

    // --- tracks, by the engine's own calls (see MciPort) ----------------------
    TrackChoice NextTrack(TrackKind kind) { return port_.NextTrack(kind); }
    void ShowSubtitles(bool shown) { port_.ShowSubtitles(shown); }
    void PlaceSubtitles(int percent) { port_.PlaceSubtitles(percent); }
    void Deinterlace(bool on) { port_.Deinterlace(on); }
    std::string TakeNotice() { return port_.TakeNotice(); }
    // After the picture was laid out again: a paused file shows again the
    // frame the device stands on, a playing one plays on.
    std::vector<AudioOutput> AudioOutputs() { return port_.AudioOutputs(); }
    void ChooseSound(const SoundChoice& choice) { port_.ChooseSound(choice); }
    std::vector<Chapter> Chapters() { return port_.Chapters(); }
    void SetSpeed(int percent) { port_.SetSpeed(percent); }
    void SetDelays(int subtitleMs, int audioMs) { port_.SetDelays(subtitleMs, audioMs); }
    int StepSubtitles(int lines) { return port_.StepSubtitles(lines); }
    // After the picture was laid out again: a paused file shows its frame at
    // the kept position again, a playing one plays on.
    void Resume();
    // Goes to the transport's position as a knob or bar asks: a paused file
    // shows the frame there, a playing one plays on from there.
    void GoToPosition();

private:
    PlayerState& state_;
    MciPort& port_;
    unsigned long long opens_ = 0;
    std::vector<std::function<void()>> afterOpen_;
};
