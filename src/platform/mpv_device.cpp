#include "platform/mpv_device.h"

#include "platform/embedded_video.h"
#include "platform/gl_frames.h"
#include "platform/log.h"
#include "platform/mci_command.h"
#include "platform/picture_window.h"
#include "platform/render_path.h"
#include "platform/sound_noise.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <mpv/client.h>
#include <mpv/render.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr double kOpenTimeout = 3.0;

double GetDouble(mpv_handle* mpv, const char* name, double fallback)
{
    double value = 0;
    return mpv_get_property(mpv, name, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : fallback;
}

bool GetFlag(mpv_handle* mpv, const char* name)
{
    int value = 0;
    return mpv_get_property(mpv, name, MPV_FORMAT_FLAG, &value) >= 0 && value;
}

// For measurements: when QUENBY_FRAME_STATS names a file, the drop counts of
// the file playing are written there as it is closed. Best effort; nothing is
// written while no file is loaded (the counts are unavailable then).
void WriteFrameStats(mpv_handle* mpv)
{
    const char* path = std::getenv("QUENBY_FRAME_STATS");
    if (!mpv || !path || !*path)
        return;
    char* dropped = mpv_get_property_string(mpv, "frame-drop-count");
    char* decoderDropped = mpv_get_property_string(mpv, "decoder-frame-drop-count");
    if (dropped || decoderDropped) {
        if (std::FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "frame-drop-count %s decoder-frame-drop-count %s\n",
                         dropped ? dropped : "-", decoderDropped ? decoderDropped : "-");
            std::fclose(out);
        }
    }
    mpv_free(dropped);
    mpv_free(decoderDropped);
}

// A started engine, or none. Where the engine draws by itself (embedded),
// its output is made as it starts when outputAtOnce, not when the first
// file has been read, and is kept from file to file: opening its display is
// then no part of any file's start.
mpv_handle* StartEngine(const EmbeddedVideo* embedded, bool outputAtOnce)
{
    mpv_handle* mpv = mpv_create();
    if (!mpv)
        return nullptr;
    static const char* const kOptions[][2] = {
        {"vo", "libmpv"},
        {"hwdec", "no"},
        // The system's own sound outputs, in the engine's order, without
        // SDL's: on Linux it only wraps the same servers, and where there is
        // none it takes a tenth of a second to find out before the null
        // output takes over.
        {"ao", "pipewire,pulse,alsa,jack"},
        {"audio-fallback-to-null", "yes"},
        {"keep-open", "yes"},
        {"hr-seek", "yes"},
        // Demuxers without an index (MPEG program streams) land on a packet
        // near the target that need not follow a key frame, and decoding
        // then starts at the next key frame, past the target. Starting a
        // second earlier lets the exact seek reach the frame asked for.
        {"hr-seek-demuxer-offset", "1"},
        {"idle", "yes"},
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"resume-playback", "no"},
        {"save-position-on-quit", "no"},
        {"sub-auto", "no"},
        {"sid", "no"},
        {"audio-file-auto", "no"},
        {"cover-art-auto", "no"},
        {"audio-display", "no"},
        {"osd-level", "0"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"terminal", "no"},
        {"keepaspect", "no"},
        {"video-timing-offset", "0"},
        {"stop-screensaver", "no"},
        {"audio-client-name", "quenby"},
    };
    for (const auto& option : kOptions)
        mpv_set_option_string(mpv, option[0], option[1]); // an unknown one is no reason to give up
    if (const char* log = std::getenv("QUENBY_ENGINE_LOG"))
        mpv_set_option_string(mpv, "log-file", log);
    if (embedded) {
        // The engine draws into our window on its own threads, with the
        // output mpv itself would use here; it takes no input of its own.
        int64_t wid = embedded->Surface();
        mpv_set_option(mpv, "wid", MPV_FORMAT_INT64, &wid);
        mpv_set_option_string(mpv, "vo", embedded->OutputForDisplay().c_str());
        mpv_set_option_string(mpv, "input-cursor", "no");
        mpv_set_option_string(mpv, "cursor-autohide", "no");
        if (outputAtOnce)
            mpv_set_option_string(mpv, "force-window", "immediate");
    }
    if (const int status = mpv_initialize(mpv); status < 0) {
        // Without its output made at once the engine may still start (an
        // OpenGL output that cannot be made fails only files with a picture).
        if (embedded && outputAtOnce)
            qCDebug(lcEngine) << "the engine did not start with its output made at once:"
                              << mpv_error_string(status);
        else
            qCWarning(lcEngine) << "the playback engine did not start:" << mpv_error_string(status);
        mpv_terminate_destroy(mpv);
        return nullptr;
    }
    return mpv;
}

} // namespace

MpvDevice::MpvDevice(QObject* parent) : QObject(parent)
{
    // libmpv refuses to start under any other numeric locale, and the
    // application object, when there is one, has set the user's.
    std::setlocale(LC_NUMERIC, "C");
    QuietSoundLibraries();
    const RenderPath path = CurrentRenderPath();
    if (path == RenderPath::Engine) {
        embedded_ = std::make_unique<EmbeddedVideo>();
        if (embedded_->Surface() == 0)
            embedded_.reset(); // no window to give: frames are rendered here after all
    }
    mpv_ = StartEngine(embedded_.get(), true);
    if (!mpv_ && embedded_)
        mpv_ = StartEngine(embedded_.get(), false);
    if (!mpv_) {
        embedded_.reset();
        return;
    }
    if (!embedded_)
        CreateRenderer(path == RenderPath::OpenGL);
    // The engine's warnings and errors go to standard error with ours.
    mpv_request_log_messages(mpv_, "warn");
    if (QCoreApplication::instance())
        ApplicationStarted();
    SetOutputVolume(volume_);
}

void MpvDevice::ApplicationStarted()
{
    // The application object has set the user's locale.
    if (std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
    if (!mpv_)
        return;
    mpv_set_wakeup_callback(mpv_, &MpvDevice::OnWakeup, this);
    // Whatever came before there was an event loop to tell.
    OnWakeup(this);
}

MpvDevice::~MpvDevice()
{
    if (!mpv_)
        return;
    // Both setters wait for a callback in progress, so nothing is posted to
    // this object once they return.
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    WriteFrameStats(mpv_);
    FreeRenderer();
    // The engine lets go of its window before the window goes.
    mpv_terminate_destroy(mpv_);
    embedded_.reset();
}

std::string MpvDevice::send(std::string_view command, std::size_t replyCapacity)
{
    lastError_.clear();
    Reply reply = mpv_ ? Execute(command) : std::nullopt;
    if (!reply && lastError_.empty())
        lastError_ = !mpv_    ? "the playback engine did not start"
                     : !open_ ? "no media is open"
                              : "the command cannot be carried out";
    std::string text = FitReply(reply ? std::move(*reply) : std::string(), replyCapacity);
    trace_.Record(command, text);
    return text;
}

void MpvDevice::SetOutputVolume(double percent)
{
    volume_ = std::clamp(percent, 0.0, 100.0);
    if (!mpv_)
        return;
    // mpv's volume scale is cubic; the wave-out volume is a linear gain.
    double volume = 100.0 * std::cbrt(volume_ / 100.0);
    // Not waited for: while a file loads the engine may take a while to
    // answer, and the requests are carried out in the order sent.
    mpv_set_property_async(mpv_, 0, "volume", MPV_FORMAT_DOUBLE, &volume);
}

MpvDevice::Reply MpvDevice::Execute(std::string_view text)
{
    using Verb = MciCommand::Verb;
    // With no file open only an open means anything, and the bar asks for
    // the position at every tick: the rest is not even read.
    if (!open_ && !MayOpen(text))
        return std::nullopt;
    const std::optional<MciCommand> command = ParseMciCommand(text);
    if (!command)
        return std::nullopt;
    // A window given up goes before anything else happens, unless it is
    // being given back.
    if (command->verb != Verb::kWindowHandle)
        FinishDetach();
    if (command->verb == Verb::kOpen)
        return Open(command->name);
    if (!open_)
        return std::nullopt;
    switch (command->verb) {
    case Verb::kOpen: break;
    case Verb::kClose: return Close();
    case Verb::kStop:
    case Verb::kPause:
        SetPaused(true);
        mode_ = command->verb == Verb::kStop ? Mode::Stopped : Mode::Paused;
        return std::string();
    case Verb::kPlay:
    case Verb::kPlayFrom: return Play(*command);
    case Verb::kSeek: return Seek(command->number);
    case Verb::kStatusPosition: return std::to_string(ToUnits(Position(), frames_));
    case Verb::kStatusLength: return std::to_string(ToUnits(Length(), frames_));
    case Verb::kStatusMode:
        if (mode_ == Mode::Paused)
            return std::string("paused");
        return std::string(mode_ == Mode::Playing && !AtEnd() ? "playing" : "stopped");
    case Verb::kStatusTimeFormat: return std::string(frames_ ? "frames" : "milliseconds");
    case Verb::kSetFrames:
    case Verb::kSetMilliseconds: frames_ = command->verb == Verb::kSetFrames; return std::string();
    case Verb::kWindowDefault:
    case Verb::kWindowHandle: return Window(*command);
    case Verb::kWhereDestination: return Where();
    case Verb::kPutDestination:
    case Verb::kPutSource: return Put(*command);
    }
    return std::nullopt;
}

MpvDevice::Reply MpvDevice::Open(std::string_view name)
{
    // A NUL would cut the name short and open some other file: malformed.
    if (name.find('\0') != std::string_view::npos) {
        lastError_ = "a file name cannot hold a NUL";
        return std::nullopt;
    }
    if (open_)
        Close();
    // Always an absolute file name: mpv must never take a name for a URL, a
    // protocol or an option. A folder would open as a play list, so only
    // regular files are loaded.
    std::error_code error;
    const std::filesystem::path path =
        std::filesystem::absolute(std::filesystem::path(std::string(name)), error);
    const auto fail = [&](const char* reason) -> Reply {
        lastError_ = "cannot open " + path.string() + ": " + reason;
        qCWarning(lcDevice).noquote()
            << "cannot play" << QString::fromStdString(path.string()) << "-" << reason;
        return std::nullopt;
    };
    if (error || !std::filesystem::exists(path, error))
        return fail("no such file");
    if (!std::filesystem::is_regular_file(path, error))
        return fail("not a file");

    // A file loading ahead of its open is taken over as it stands.
    const std::string file = path.string();
    bool ok = true;
    if (!preloaded_.empty() && preloaded_ == file)
        preloaded_.clear();
    else
        ok = StartLoading(file);
    const auto start = std::chrono::steady_clock::now();
    const auto remaining = [&] {
        return kOpenTimeout
               - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    ok = ok && WaitUntil([&] { return loaded_ || loadFailed_; }, remaining()) && loaded_;
    // Loaded; the first frame is decoded once playback has (re)started.
    ok =
        ok && WaitUntil([&] { return restarts_ != 0 || loadFailed_; }, remaining()) && !loadFailed_;
    loading_ = false;
    if (!ok) {
        const char* stop[] = {"stop", nullptr};
        mpv_command(mpv_, stop);
        if (!loadFailed_)
            return fail("the engine took too long to open it");
        return fail(loadError_ < 0 ? mpv_error_string(loadError_) : "the engine could not open it");
    }

    std::string vid;
    if (char* value = mpv_get_property_string(mpv_, "vid")) {
        vid = value;
        mpv_free(value);
    }
    // Video counts once a frame has been decoded; a file with neither a
    // picture nor sound to give (a cut-off header, say) did not open.
    hasVideo_ = !vid.empty() && vid != "no";
    width_ = hasVideo_ ? int(GetDouble(mpv_, "video-params/w", 0)) : 0;
    height_ = hasVideo_ ? int(GetDouble(mpv_, "video-params/h", 0)) : 0;
    hasVideo_ = hasVideo_ && width_ > 0 && height_ > 0;
    if (!hasVideo_ && !(GetDouble(mpv_, "audio-params/samplerate", 0) > 0)) {
        const char* stop[] = {"stop", nullptr};
        mpv_command(mpv_, stop);
        return fail("neither picture nor sound in it");
    }
    fps_ = hasVideo_ ? GetDouble(mpv_, "container-fps", 0) : 0;
    if (!(fps_ > 0))
        fps_ = hasVideo_ ? GetDouble(mpv_, "estimated-vf-fps", 25) : 0;
    duration_ = std::max(GetDouble(mpv_, "duration", 0), 0.0);

    open_ = true;
    ended_ = false;
    // At the start, whatever time the first frame carries (the first video
    // frame of a program stream often comes a little after its first sound).
    seekTarget_ = 0.0;
    mode_ = Mode::Stopped;
    frames_ = false;
    destination_ = source_ = QRect(0, 0, width_, height_);
    window_ = nullptr;
    firstFrameParked_ = embedded_ && hasVideo_;
    SetOutputVolume(volume_);
    return std::string();
}

bool MpvDevice::StartLoading(const std::string& file)
{
    DropPreload();
    int pause = 1;
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &pause);
    const char* load[] = {"loadfile", file.c_str(), "replace", nullptr};
    loading_ = true;
    entry_ = -1;
    loaded_ = loadFailed_ = false;
    loadError_ = 0;
    return mpv_command(mpv_, load) >= 0;
}

void MpvDevice::Preload(std::string_view name)
{
    if (!mpv_ || open_ || !preloaded_.empty() || name.empty()
        || name.find('\0') != std::string_view::npos)
        return;
    std::error_code error;
    const std::filesystem::path path =
        std::filesystem::absolute(std::filesystem::path(std::string(name)), error);
    if (error || !std::filesystem::is_regular_file(path, error))
        return;
    if (StartLoading(path.string()))
        preloaded_ = path.string();
    else
        loading_ = false;
}

void MpvDevice::DropPreload()
{
    if (preloaded_.empty())
        return;
    preloaded_.clear();
    // Once the engine has told which entry it started, whatever else it
    // still reports of that one is told apart from the next file's.
    WaitUntil([&] { return entry_ >= 0 || loadFailed_; }, kOpenTimeout);
    const char* stop[] = {"stop", nullptr};
    mpv_command(mpv_, stop);
    loading_ = false;
    entry_ = -1;
}

MpvDevice::Reply MpvDevice::Close()
{
    DetachWindow();
    WriteFrameStats(mpv_);
    const char* stop[] = {"stop", nullptr};
    mpv_command(mpv_, stop);
    open_ = false;
    hasVideo_ = false;
    entry_ = -1;
    seekTarget_.reset();
    seekRunning_ = false;
    seekWaiting_.reset();
    seekGoal_.reset();
    firstFrameParked_ = false;
    return std::string();
}

MpvDevice::Reply MpvDevice::Play(const MciCommand& command)
{
    if (command.verb == MciCommand::Verb::kPlayFrom)
        SeekExactly(ToSeconds(command.number));
    SetPaused(false);
    mode_ = Mode::Playing;
    seekTarget_.reset();
    return std::string();
}

MpvDevice::Reply MpvDevice::Seek(int units)
{
    SetPaused(true);
    mode_ = Mode::Stopped;
    // Stopped after a seek, the device stands exactly where it was sent, even
    // where the shown frame starts a little earlier or later.
    seekTarget_ = SeekExactly(ToSeconds(units));
    return std::string();
}

MpvDevice::Reply MpvDevice::Window(const MciCommand& command)
{
    if (command.verb == MciCommand::Verb::kWindowDefault) {
        DetachWindowSoon();
        return std::string();
    }
    PictureWindow* window = PictureWindow::FromHandle(command.handle);
    if (!window)
        return std::nullopt;
    // Given straight back, the picture never left.
    if (detachPending_ && window == letGo_) {
        detachPending_ = false;
        letGo_.clear();
        window_ = window;
    }
    FinishDetach();
    if (window != window_)
        DetachWindow();
    window_ = window;
    Redraw();
    return std::string();
}

MpvDevice::Reply MpvDevice::Where()
{
    if (!hasVideo_)
        return std::nullopt;
    return std::to_string(destination_.x()) + ' ' + std::to_string(destination_.y()) + ' '
           + std::to_string(destination_.width()) + ' ' + std::to_string(destination_.height());
}

MpvDevice::Reply MpvDevice::Put(const MciCommand& command)
{
    if (!hasVideo_)
        return std::nullopt;
    const int* v = command.rect;
    if (command.verb == MciCommand::Verb::kPutDestination)
        destination_ = QRect(v[0], v[1], v[2], v[3]);
    else
        source_ = QRect(v[0], v[1], v[2], v[3]);
    Redraw();
    return std::string();
}

long long MpvDevice::ToUnits(double seconds, bool frames) const
{
    // Frames are counted from their start times, which a timestamp rounded
    // by the container may miss by a little either way; milliseconds are
    // truncated, with room for the error of the binary fraction.
    if (frames && hasVideo_)
        return static_cast<long long>(std::floor(seconds * fps_ + 0.5));
    return static_cast<long long>(std::floor(seconds * 1000.0 + 1e-6));
}

double MpvDevice::ToSeconds(long long units) const
{
    return frames_ && hasVideo_ ? units / fps_ : units / 1000.0;
}

double MpvDevice::Length() const
{
    // Fixed at the open: the engine refines some durations while playing,
    // and the player reads the length once and compares positions with it.
    if (duration_ > 0)
        return duration_;
    return std::max(GetDouble(mpv_, "duration", 0), 0.0);
}

bool MpvDevice::AtEnd() const
{
    // While a seek is on its way the engine still tells of the old place.
    if (seekGoal_ && !ended_)
        return *seekGoal_ >= Length();
    return ended_ || GetFlag(mpv_, "eof-reached");
}

double MpvDevice::Position() const
{
    if (seekTarget_)
        return *seekTarget_;
    if (seekGoal_)
        return *seekGoal_;
    if (AtEnd())
        return Length();
    return std::clamp(GetDouble(mpv_, "time-pos", 0), 0.0, Length());
}

double MpvDevice::SeekExactly(double seconds)
{
    seconds = std::clamp(seconds, 0.0, Length());
    seekGoal_ = seekWaiting_ = seconds;
    if (!seekRunning_)
        SendWaitingSeek();
    return seconds;
}

void MpvDevice::SendWaitingSeek()
{
    if (!seekWaiting_)
        return;
    char target[64];
    std::snprintf(target, sizeof target, "%.9f", *seekWaiting_);
    seekWaiting_.reset();
    const char* seek[] = {"seek", target, "absolute+exact", nullptr};
    seekRunning_ = mpv_command_async(mpv_, 0, seek) >= 0;
    seeksSent_ += seekRunning_ ? 1 : 0;
    if (!seekRunning_)
        seekGoal_.reset();
}

void MpvDevice::SetPaused(bool paused)
{
    int flag = paused ? 1 : 0;
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvDevice::OnWakeup(void* self)
{
    auto* device = static_cast<MpvDevice*>(self);
    if (!device->eventsPosted_.exchange(true))
        QMetaObject::invokeMethod(
            device, [device] { device->DrainEvents(); }, Qt::QueuedConnection);
}

void MpvDevice::DrainEvents()
{
    eventsPosted_ = false;
    for (;;) {
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        HandleEvent(*event);
    }
}

void MpvDevice::HandleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        if (loading_ && entry_ < 0)
            entry_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED:
        if (loading_ && entry_ >= 0) {
            loaded_ = true;
            restarts_ = 0;
        }
        break;
    case MPV_EVENT_END_FILE:
        // Only the end of the file being opened counts; the end of the one
        // closed before it may still be on its way.
        if (entry_ >= 0
            && static_cast<const mpv_event_end_file*>(event.data)->playlist_entry_id == entry_) {
            if (loading_) {
                loadFailed_ = true;
                loadError_ = static_cast<const mpv_event_end_file*>(event.data)->error;
            } else if (open_)
                ended_ = true; // given up while playing (a read error, say): it is at its end
        }
        break;
    case MPV_EVENT_SEEK: ++seeks_; break;
    case MPV_EVENT_LOG_MESSAGE: {
        // Each warning once: the engine repeats some at every file or frame.
        const auto* message = static_cast<const mpv_event_log_message*>(event.data);
        const QString text =
            QString::fromUtf8(message->prefix) + ' ' + QString::fromUtf8(message->text).trimmed();
        if (engineWarnings_.size() < kEngineWarningsKept && !engineWarnings_.contains(text)) {
            engineWarnings_.insert(text);
            // A machine without sound makes the audio output complain at every
            // file; the picture plays on, so that is no news to the user. Nor
            // are the X11 output's warnings about itself (chosen on purpose;
            // no shared memory on a remote display): its errors still show.
            const std::string_view prefix(message->prefix);
            if (prefix.substr(0, 2) == "ao"
                || (prefix == "vo/x11" && message->log_level == MPV_LOG_LEVEL_WARN))
                qCDebug(lcEngine).noquote() << text;
            else
                qCWarning(lcEngine).noquote() << text;
        }
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        ++restarts_;
        // The running seek is done: the latest one waiting goes next.
        seekRunning_ = false;
        if (seekWaiting_)
            SendWaitingSeek();
        else
            seekGoal_.reset();
        break;
    case MPV_EVENT_COMMAND_REPLY:
        // A seek the engine could not take (no file, say) ends here.
        if (event.error < 0) {
            seekRunning_ = false;
            seekWaiting_.reset();
            seekGoal_.reset();
        }
        break;
    default: break;
    }
}

bool MpvDevice::WaitUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now()
                          + std::chrono::duration<double>(std::max(timeoutSeconds, 0.0));
    while (!done()) {
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        // Short waits, so that frames are taken meanwhile: the video output
        // holds up the engine (seeks included) until its frame is rendered.
        const mpv_event* event = mpv_wait_event(mpv_, std::min(left, 0.005));
        if (event->event_id != MPV_EVENT_NONE)
            HandleEvent(*event);
        if (renderPosted_)
            RenderWanted();
    }
    return true;
}
