#pragma once

#include "platform/mci_port.h"
#include "platform/mci_trace.h"

#include <QObject>
#include <QRect>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class FileProbe;
class MpvEngine;
class PictureOutput;
struct MciCommand;
struct PictureGeometry;

// The media device: the player's text commands on alias "movie", carried
// out by the engine (MpvEngine) with the picture going where a picture
// output puts it. This class only reads the commands and keeps the device's
// own state (what is open, the mode, the time format, the rectangles).
// QUENBY_MCI_LOG is read when the device is made (see MciTrace), and so is
// QUENBY_RENDER ("gl" or "sw" forces the picture output; see
// ChooseRenderPath).
class MpvDevice : public QObject, public MciPort {
    Q_OBJECT
public:
    // May be made before the application object (on X11, where the engine
    // draws by itself), to start on a file early; ApplicationStarted() must
    // then follow once the application object is made.
    explicit MpvDevice(QObject* parent = nullptr);
    ~MpvDevice() override;
    void ApplicationStarted();

    std::string send(std::string_view command, std::size_t replyCapacity) override;
    // Why the last command sent failed; empty when it succeeded. A failed
    // command replies with an empty text, as many good ones do.
    const std::string& LastError() const { return lastError_; }

    // The load of a file the player is about to open goes on while the bar
    // keeps its tick; the open then takes it over. Bounded like an open.
    void BeginOpen(std::string_view name) override;
    bool OpenReady() override;
    void AbandonOpen() override;
    bool OpensAhead() const override { return true; }

    // Output volume in per cent (linear gain, 0..100); kept across files.
    void SetOutputVolume(double percent);

    TrackChoice NextTrack(TrackKind kind) override;
    void ShowSubtitles(bool shown) override;
    void PlaceSubtitles(int percent) override;
    void Deinterlace(bool on) override;
    std::string TakeNotice() override;
    std::vector<AudioOutput> AudioOutputs() override;
    void ChooseSound(const SoundChoice& choice) override;
    std::vector<Chapter> Chapters() override;
    void SetSpeed(int percent) override;
    void SetDelays(int subtitleMs, int audioMs) override;
    int StepSubtitles(int lines) override;
    // The subtitle text shown now, for tests and mci-shell; empty when none.
    std::string SubtitleText();

    // Starts loading `name` (paused at its start) before anything asks for
    // it: an open of the same file then takes it over, which saves a start
    // the time the windows take to be made. An open of another file, or
    // DropPreload, lets it go.
    void Preload(std::string_view name);
    // Lets go of a preloaded file that no open took over.
    void DropPreload();

    // How many seeks went to the engine since the device was made.
    unsigned long long SeeksSent() const;
    // How the picture is drawn: with OpenGL, or by the engine itself
    // (neither: rendered in memory).
    bool UsesOpenGL() const;
    bool DrawsItself() const;

private:
    enum class Mode { Stopped, Playing, Paused };
    using Reply = std::optional<std::string>; // nothing: the command failed

    // A file loading ahead of its open.
    struct Load {
        std::string file;
        std::unique_ptr<FileProbe> probe;
        bool started = false; // the engine was given it
        bool refused = false; // the engine would not take it
        bool claimed = false; // an open waits for it
        std::chrono::steady_clock::time_point deadline;
    };

    Reply Execute(std::string_view text);
    Reply Open(std::string_view name);
    Reply Close();
    Reply Play(const MciCommand& command);
    Reply Seek(int units);
    Reply Window(const MciCommand& command);
    Reply Where();
    Reply Put(const MciCommand& command);
    Reply Fail(const std::string& path, const char* reason);

    // The load ahead: started, moved on as its probe and the engine answer,
    // let go.
    void StartLoad(const std::string& file);
    void Claim();
    void AdvanceLoad();
    bool LoadSettled() const;
    void DropLoad();

    // Time in seconds <-> positions in the current format.
    long long ToUnits(double seconds) const;
    double ToSeconds(long long units) const;
    double Length() const;
    double Position() const;
    bool AtEnd() const;
    // Seeks to the frame at `seconds` (clamped to the media); returns where to.
    double SeekExactly(double seconds);

    PictureGeometry Geometry() const;
    void WireOutput();
    void ReplaceFailedOutput();
    // A stuck engine is let go and a new one takes over, with the picture
    // where it was.
    void ReplaceWedgedEngine();

    std::unique_ptr<MpvEngine> engine_;
    std::unique_ptr<PictureOutput> output_;
    std::unique_ptr<Load> load_;
    MciTrace trace_;
    std::string lastError_;
    double volume_ = 100;
    // Kept for an engine that takes over.
    std::optional<bool> subtitlesShown_;
    std::optional<int> subtitlePlace_;

    // The open file; open_ is false when nothing is open.
    bool open_ = false;
    int width_ = 0, height_ = 0; // 0 x 0: no picture
    double fps_ = 0;
    double duration_ = 0;
    Mode mode_ = Mode::Stopped;
    std::optional<double> seekTarget_; // where a seek left the stopped device
    bool frames_ = false;
    QRect destination_, source_;
};
