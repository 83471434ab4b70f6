#pragma once

#include "platform/mci_port.h"
#include "platform/mci_trace.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EmbeddedVideo;
class GlFrames;
class PictureWindow;
struct MciCommand;
struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

// The media device: the player's text commands on alias "movie", played by
// libmpv. Lives on the GUI thread; mpv's own threads only post wake-ups to it.
// QUENBY_MCI_LOG is read when the device is made (see MciTrace), and so is
// QUENBY_RENDER ("gl" or "sw" forces the render path; see ChooseRenderPath).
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

    // Output volume in per cent (linear gain, 0..100); kept across files.
    void SetOutputVolume(double percent);

    // Starts loading `name` (paused at its start) before anything asks for
    // it: an open of the same file then takes it over, which saves a start
    // the time the windows take to be made. An open of another file, or
    // DropPreload, lets it go.
    void Preload(std::string_view name);
    // Lets go of a preloaded file that no open took over.
    void DropPreload();

    // How many seeks went to the engine since the device was made.
    unsigned long long SeeksSent() const { return seeksSent_; }

    // True while frames are rendered with OpenGL rather than in memory.
    bool UsesOpenGL() const { return gl_ != nullptr; }
    // True when the engine's own video output draws into the picture window
    // on its own threads; then nothing is rendered on this one.
    bool DrawsItself() const { return embedded_ != nullptr; }

private:
    enum class Mode { Stopped, Playing, Paused };
    using Reply = std::optional<std::string>; // nothing: the command failed

    Reply Execute(std::string_view text);
    Reply Open(std::string_view name);
    // Loads `file` paused at its start; false when the engine refused.
    bool StartLoading(const std::string& file);
    Reply Close();
    Reply Play(const MciCommand& command);
    Reply Seek(int units);
    Reply Window(const MciCommand& command);
    Reply Where();
    Reply Put(const MciCommand& command);

    // Time in seconds <-> positions in the current format.
    long long ToUnits(double seconds, bool frames) const;
    double ToSeconds(long long units) const;
    double Length() const;
    double Position() const;
    bool AtEnd() const;
    // Seeks to the frame at `seconds` (clamped to the media); returns where
    // to. Returns at once: one seek at a time goes to the engine, and a seek
    // asked for while one runs replaces any other still waiting.
    double SeekExactly(double seconds);
    void SendWaitingSeek();
    void SetPaused(bool paused);

    void DrainEvents();
    void HandleEvent(const mpv_event& event);
    // Takes events (and renders) on this thread until done() or the timeout.
    bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds);

    // The renderer: OpenGL where it helps and works, software otherwise.
    void CreateRenderer(bool openGL);
    void CreateSoftwareRenderer();
    void FreeRenderer();
    void FallBackToSoftware();

    void RenderWanted();
    void Render();
    // Renders the whole frame at `size` and shows `part` of it in the window;
    // false when OpenGL failed and nothing was rendered.
    bool RenderGl(PictureWindow* window, QSize size, const QRectF& part);
    void Redraw();
    void DetachWindow();
    // The picture's window is given up: the engine's picture leaves it when
    // the next command is not the same window given back, or when the loop
    // comes round.
    void DetachWindowSoon();
    void FinishDetach();
    // Puts the engine's own picture where the window, destination and source say.
    void PlaceEmbedded();

    static void OnWakeup(void* self);
    static void OnRenderUpdate(void* self);

    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    std::unique_ptr<GlFrames> gl_;            // set while rendering with OpenGL
    std::unique_ptr<EmbeddedVideo> embedded_; // set when the engine draws by itself
    std::atomic<bool> eventsPosted_{false};
    std::atomic<bool> renderPosted_{false};
    MciTrace trace_;

    // The open file; open_ is false when nothing is open.
    bool open_ = false;
    bool hasVideo_ = false;
    int width_ = 0, height_ = 0;
    double fps_ = 0;
    double duration_ = 0;
    Mode mode_ = Mode::Stopped;
    std::optional<double> seekTarget_; // where a seek left the stopped device
    bool frames_ = false;
    QRect destination_, source_;
    QPointer<PictureWindow> window_;
    // Given up by DetachWindowSoon; the engine's picture is still in it.
    bool detachPending_ = false;
    QPointer<PictureWindow> letGo_;
    double volume_ = 100;

    // Progress of the load under way, by mpv's playlist entry id.
    bool loading_ = false;
    long long entry_ = -1;
    bool loaded_ = false, loadFailed_ = false;
    std::string lastError_;
    int loadError_ = 0;     // the engine's error code when the file being opened ended
    std::string preloaded_; // the file loading ahead of its open, if any
    // The engine's warnings already logged; past this many, no more are.
    static constexpr int kEngineWarningsKept = 200;
    QSet<QString> engineWarnings_;
    bool ended_ = false; // the engine dropped the open file
    unsigned long long seeks_ = 0, restarts_ = 0;
    // The seek the engine works on and the one waiting for it; where the
    // last one asked for goes, reported as the position until it is there.
    bool seekRunning_ = false;
    std::optional<double> seekWaiting_, seekGoal_;
    unsigned long long seeksSent_ = 0;
    // The file's first frame was drawn while the engine's picture was parked.
    bool firstFrameParked_ = false;
};
