#pragma once

#include "platform/mci_port.h"
#include "platform/side_subtitles.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct mpv_handle;
struct mpv_event;

// libmpv as the player uses it: one file at a time, loaded paused at its
// start; typed calls in, and what the engine reports kept here from its
// events and observed properties, so that asking costs no trip to the
// engine's thread. Lives on the GUI thread; the engine's threads only post
// wake-ups to it.
class MpvEngine : public QObject {
    Q_OBJECT
public:
    // Where the engine's own video output draws, when it draws by itself.
    struct Output {
        std::int64_t window = 0; // its "wid"; 0: frames are rendered by a picture output
        std::string driver;      // its "vo" for that window
        // The output is made as the engine starts rather than with the first
        // picture, and kept from file to file.
        bool atOnce = false;
        // How it decodes: "auto-safe" where the engine's GPU output draws,
        // "no" elsewhere (see HardwareDecoding).
        std::string hwdec = "no";
    };
    // A started engine, or none (the reason logged).
    static std::unique_ptr<MpvEngine> Start(const Output& output);
    ~MpvEngine() override;
    MpvEngine(const MpvEngine&) = delete;
    MpvEngine& operator=(const MpvEngine&) = delete;

    // For the picture outputs' render contexts.
    mpv_handle* Handle() const { return mpv_; }
    // Wake-ups are delivered once there is an application object.
    void ApplicationStarted();
    // Called on the GUI thread after the engine's events were taken.
    std::function<void()> afterEvents;

    enum class Load { kNone, kLoading, kReady, kFailed };
    // Starts loading `file` (an absolute path), paused at its start, with
    // the subtitle files beside it that were found and checked
    // (SideSubtitleFiles, LoadableSubtitles); false when the engine refused
    // at once.
    bool BeginLoad(const std::string& file, const std::vector<std::string>& subtitles);
    // kReady once the file is loaded and its first frame decoded.
    Load LoadState() const;
    // The engine's error code for a failed load; 0 when it gave none.
    int LoadError() const { return loadError_; }
    // Drops the file, loaded or loading; returns at once.
    void Stop();
    // The engine has left a load or a stop unanswered for seconds: it is
    // stuck on a file and will not take the next one. LetGo it and start
    // another.
    bool Wedged() const;
    // Ends engine on a thread of its own, which alone waits for a stuck
    // engine; nothing of it reaches this thread any more.
    static void LetGo(std::unique_ptr<MpvEngine> engine);
    // The file playing was given up by the engine (a read error, say).
    bool Ended() const { return ended_; }

    // Facts of the file just loaded, asked once.
    struct Facts {
        int width = 0, height = 0; // the display size, turned; 0 x 0: no picture
        double fps = 0;
        double duration = 0;
        bool sound = false;
    };
    Facts ReadFacts() const;

    void SetPaused(bool paused);
    // Chooses the video track again: a new render context takes it up where
    // it was.
    void RestartVideo();
    // Where the engine stands, in seconds, as last reported.
    double Position() const { return timePos_; }
    double Duration() const { return duration_; }
    bool EofReached() const { return ended_ || eofReached_; }

    // An exact seek. Returns at once: one seek at a time goes to the engine,
    // and one asked for while one runs replaces any other still waiting.
    void Seek(double seconds);
    // Where the last seek asked for goes, while it is on its way.
    std::optional<double> SeekGoal() const { return seekGoal_; }
    bool Seeking() const { return seekRunning_ || seekWaiting_.has_value(); }
    // How many seeks went to the engine since it started.
    unsigned long long SeeksSent() const { return seeksSent_; }

    // Output volume in per cent (linear gain, 0..100).
    void SetVolume(double percent);

    // The next track of a kind in the file's order; subtitles go off after
    // the last and come back with the first (see MciPort::NextTrack).
    TrackChoice NextTrack(TrackKind kind);
    // Once a file is loaded: a subtitle track in the user's language before
    // the side file the engine chose; with none chosen, the broadcast
    // captions (ARIB STD-B24), which carry neither a language nor a default
    // flag. Where their decoder is missing the log says what to install,
    // and so does the notice, once.
    void ChooseSubtitleTrack();
    std::string TakeNotice() { return std::exchange(notice_, {}); }
    // "auto-safe" or "no" (see HardwareDecoding).
    void SetHardwareDecoding(const std::string& hwdec);
    // Kept across files; sent only when it changes.
    void ShowSubtitles(bool shown);
    void PlaceSubtitles(int percent);
    // Interlaced pictures deinterlaced (on by default), kept across files;
    // a progressive picture goes through untouched. An engine that can tell
    // frame by frame does so; an older one is told once a file is loaded,
    // from its first frame (ChooseDeinterlacing).
    void Deinterlace(bool on);
    void ChooseDeinterlacing();
    // The sound's outputs, the default first, and the choice (see MciPort).
    std::vector<AudioOutput> AudioOutputs() const;
    void ChooseSound(const SoundChoice& choice);
    // The file's chapters; speed and delays (see MciPort).
    std::vector<Chapter> Chapters() const;
    void SetSpeed(int percent);
    void SetDelays(int subtitleMs, int audioMs);
    int StepSubtitles(int lines);
    std::string SubtitleText() const;

    // Takes events on this thread until done() or the timeout; meanwhile()
    // is called between them (frames must still be taken). False on timeout.
    bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds,
                   const std::function<void()>& meanwhile);
    // Wakes a wait, or the event loop, from any thread.
    void Wake();

    // While a file is open the player asks the device something at every
    // tick, so what the engine reports can wait for that question instead
    // of waking the GUI thread by itself: with music playing, the position
    // alone changes some fifteen times a second. A load or a seek under way
    // still wakes it, since its next step waits on what comes.
    void TakeEventsWhenAsked(bool asked);
    // Takes whatever came meanwhile; nothing to do when nothing did.
    void TakeWaitingEvents();

    // For measurements (QUENBY_FRAME_STATS): the drop counts of the file.
    void WriteFrameStats() const;

private:
    explicit MpvEngine(mpv_handle* mpv);
    void DrainEvents();
    void HandleEvent(const mpv_event& event);
    void OnPropertyChange(const mpv_event& event);
    void LogMessage(const mpv_event& event);
    void SendWaitingSeek();
    void OnLoadReply(const mpv_event& event);
    // A load or a stop was sent: its answer is awaited.
    void AwaitAnswer();
    struct Track {
        std::string id, language, title;
        bool selected = false;
        bool broadcastCaptions = false;
    };
    // The file's tracks of a kind, in its order; a side file's language
    // taken from its name.
    std::vector<Track> Tracks(TrackKind kind) const;
    static void OnWakeup(void* self);
    // Whether a wake-up may be left for the next question, from what is
    // under way now.
    void UpdateQuiet();

    mpv_handle* mpv_ = nullptr;
    std::atomic<bool> eventsPosted_{false};
    bool asked_ = false;
    // Read by the engine's threads: wake-ups are only noted while set.
    std::atomic<bool> quiet_{false};
    std::atomic<bool> eventsWaiting_{false};

    // The load under way, by the engine's play list entry id, which its
    // answer (loadReply_, by the count of loads) gives.
    bool loading_ = false;
    long long entry_ = -1;
    std::uint64_t loads_ = 0, loadReply_ = 0;
    // Loads and stops sent and not answered yet, and since when.
    int unanswered_ = 0;
    std::optional<std::chrono::steady_clock::time_point> unansweredSince_;
    bool loaded_ = false, loadFailed_ = false;
    int loadError_ = 0;
    unsigned long long restarts_ = 0;
    bool ended_ = false;

    // Observed.
    double timePos_ = 0;
    double duration_ = 0;
    bool eofReached_ = false;

    bool seekRunning_ = false;
    std::optional<double> seekWaiting_, seekGoal_;
    unsigned long long seeksSent_ = 0;

    std::optional<bool> subtitlesShown_;
    bool captionDecoderTold_ = false;
    std::string notice_;
    bool deinterlaceWanted_ = true;
    bool deinterlaceByFrame_ = false; // the engine takes "auto"
    std::string deinterlaceSent_;
    std::optional<int> subtitlePlace_;
    std::optional<SoundChoice> sound_;
    int speed_ = 100;
    int subtitleDelay_ = 0;
    int audioDelay_ = 0;
    // The user's languages, for subtitles beside a file and the track
    // chosen first; the locale does not change while the player runs.
    const std::string languages_ = UserLanguages(MessagesLocale());

    // The engine's warnings already logged; past this many, no more are.
    static constexpr int kWarningsKept = 200;
    QSet<QString> warnings_;
};
