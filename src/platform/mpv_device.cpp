#include "platform/mpv_device.h"

#include "platform/file_probe.h"
#include "platform/log.h"
#include "platform/mci_command.h"
#include "platform/mpv_engine.h"
#include "platform/picture_output.h"
#include "platform/picture_output_factory.h"
#include "platform/picture_window.h"
#include "platform/side_subtitles.h"
#include "platform/sound_noise.h"
#include "platform/subtitle_check.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
// The longest an open may take, from when the player asked for it.
constexpr std::chrono::milliseconds kOpenBound(3000);
// How long a load ahead, made before there is a bar, waits for its probe.
constexpr double kPreloadProbeWait = 0.2;

// A name made absolute against the process's folder, without touching the
// file system; nothing when that cannot be done.
std::optional<std::string> AbsoluteFile(std::string_view name)
{
    std::error_code error;
    std::string file =
        std::filesystem::absolute(std::filesystem::path(std::string(name)), error).string();
    if (error)
        return std::nullopt;
    return file;
}
} // namespace

MpvDevice::MpvDevice(QObject* parent) : QObject(parent)
{
    // libmpv refuses to start under any other numeric locale, and the
    // application object, when there is one, has set the user's.
    std::setlocale(LC_NUMERIC, "C");
    QuietSoundLibraries();
    EngineAndOutput made = MakeEngineAndOutput();
    engine_ = std::move(made.engine);
    output_ = std::move(made.output);
    if (!engine_)
        return;
    engine_->afterEvents = [this] { AdvanceLoad(); };
    WireOutput();
    if (QCoreApplication::instance())
        ApplicationStarted();
    SetOutputVolume(volume_);
}

void MpvDevice::ReplaceWedgedEngine()
{
    qCWarning(lcDevice) << "the playback engine is stuck on a file: a new one takes over";
    PictureWindow* window = output_->AttachedWindow();
    output_->EngineGoing();
    output_.reset();
    MpvEngine::LetGo(std::move(engine_));
    EngineAndOutput made = MakeEngineAndOutput();
    engine_ = std::move(made.engine);
    output_ = std::move(made.output);
    if (!engine_)
        return; // every command fails from now on, saying why
    engine_->afterEvents = [this] { AdvanceLoad(); };
    WireOutput();
    engine_->ApplicationStarted();
    SetOutputVolume(volume_);
    if (subtitlesShown_)
        engine_->ShowSubtitles(*subtitlesShown_);
    if (subtitlePlace_)
        engine_->PlaceSubtitles(*subtitlePlace_);
    output_->SetGeometry(Geometry());
    if (window)
        output_->Attach(window);
}

void MpvDevice::ApplicationStarted()
{
    // The application object has set the user's locale.
    if (std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
    if (engine_)
        engine_->ApplicationStarted();
}

MpvDevice::~MpvDevice()
{
    load_.reset(); // its probe calls nothing once it is gone
    if (!engine_)
        return;
    engine_->WriteFrameStats();
    // A render context goes before the engine, and the engine lets go of
    // its window before the window goes.
    output_->EngineGoing();
    engine_.reset();
    output_.reset();
}

std::string MpvDevice::send(std::string_view command, std::size_t replyCapacity)
{
    lastError_.clear();
    Reply reply = engine_ ? Execute(command) : std::nullopt;
    if (!reply && lastError_.empty())
        lastError_ = !engine_ ? "the playback engine did not start"
                     : !open_ ? "no media is open"
                              : "the command cannot be carried out";
    std::string text = FitReply(reply ? std::move(*reply) : std::string(), replyCapacity);
    trace_.Record(command, text);
    return text;
}

void MpvDevice::SetOutputVolume(double percent)
{
    volume_ = std::clamp(percent, 0.0, 100.0);
    if (engine_)
        engine_->SetVolume(volume_);
}

TrackChoice MpvDevice::NextTrack(TrackKind kind)
{
    return open_ && engine_ ? engine_->NextTrack(kind) : TrackChoice{};
}

void MpvDevice::ShowSubtitles(bool shown)
{
    subtitlesShown_ = shown;
    if (engine_)
        engine_->ShowSubtitles(shown);
}

void MpvDevice::PlaceSubtitles(int percent)
{
    subtitlePlace_ = percent;
    if (engine_)
        engine_->PlaceSubtitles(percent);
}

void MpvDevice::Deinterlace(bool on)
{
    if (engine_)
        engine_->Deinterlace(on);
}

std::string MpvDevice::TakeNotice() { return engine_ ? engine_->TakeNotice() : std::string(); }
std::vector<AudioOutput> MpvDevice::AudioOutputs()
{
    return engine_ ? engine_->AudioOutputs() : std::vector<AudioOutput>{};
}

void MpvDevice::ChooseSound(const SoundChoice& choice)
{
    if (engine_)
        engine_->ChooseSound(choice);
}

std::vector<Chapter> MpvDevice::Chapters()
{
    return engine_ && open_ ? engine_->Chapters() : std::vector<Chapter>{};
}

void MpvDevice::SetSpeed(int percent)
{
    if (engine_)
        engine_->SetSpeed(percent);
}

void MpvDevice::SetDelays(int subtitleMs, int audioMs)
{
    if (engine_)
        engine_->SetDelays(subtitleMs, audioMs);
}

int MpvDevice::StepSubtitles(int lines) { return engine_ ? engine_->StepSubtitles(lines) : 0; }

std::string MpvDevice::SubtitleText() { return engine_ ? engine_->SubtitleText() : std::string(); }

unsigned long long MpvDevice::SeeksSent() const { return engine_ ? engine_->SeeksSent() : 0; }
bool MpvDevice::UsesOpenGL() const { return output_ && output_->UsesOpenGL(); }
bool MpvDevice::DrawsItself() const { return output_ && output_->DrawsItself(); }

MpvDevice::Reply MpvDevice::Execute(std::string_view text)
{
    using Verb = MciCommand::Verb;
    // With no file open only an open means anything, and the bar asks for
    // the position at every tick: the rest is not even read.
    if (!open_ && !MayOpen(text))
        return std::nullopt;
    // What the engine reported since the last question, so that the answer
    // is as fresh as if each report had been taken as it came.
    engine_->TakeWaitingEvents();
    const std::optional<MciCommand> command = ParseMciCommand(text);
    if (!command)
        return std::nullopt;
    if (output_->Failed())
        ReplaceFailedOutput();
    // A window given up goes before anything else happens, unless it is
    // being given back.
    if (command->verb != Verb::kWindowHandle)
        output_->Settle();
    if (command->verb == Verb::kOpen)
        return Open(command->name);
    if (!open_)
        return std::nullopt;
    switch (command->verb) {
    case Verb::kOpen: break;
    case Verb::kClose: return Close();
    case Verb::kStop:
    case Verb::kPause:
        engine_->SetPaused(true);
        mode_ = command->verb == Verb::kStop ? Mode::Stopped : Mode::Paused;
        return std::string();
    case Verb::kPlay:
    case Verb::kPlayFrom: return Play(*command);
    case Verb::kSeek: return Seek(command->number);
    case Verb::kStatusPosition: return std::to_string(ToUnits(Position()));
    case Verb::kStatusLength: return std::to_string(ToUnits(Length()));
    case Verb::kStatusMode:
        if (mode_ == Mode::Paused)
            return std::string("paused");
        return std::string(mode_ == Mode::Playing && !AtEnd() ? "playing" : "stopped");
    case Verb::kStatusTimeFormat: return std::string(frames_ ? "frames" : "milliseconds");
    case Verb::kSetFrames:
    case Verb::kSetMilliseconds: frames_ = command->verb == Verb::kSetFrames; return std::string();
    case Verb::kWindowDefault: output_->Release(); return std::string();
    case Verb::kWindowHandle: return Window(*command);
    case Verb::kWhereDestination: return Where();
    case Verb::kPutDestination:
    case Verb::kPutSource: return Put(*command);
    }
    return std::nullopt;
}

MpvDevice::Reply MpvDevice::Fail(const std::string& path, const char* reason)
{
    lastError_ = "cannot open " + path + ": " + reason;
    qCWarning(lcDevice).noquote() << "cannot play" << QString::fromStdString(path) << "-" << reason;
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
    // protocol or an option.
    const std::optional<std::string> absolute = AbsoluteFile(name);
    if (!absolute)
        return Fail(std::string(name), "no such file");
    const std::string& file = *absolute;

    // A file loading ahead of its open is taken over as it stands.
    if (!load_ || load_->file != file)
        StartLoad(file);
    if (!load_)
        return Fail(file, "the playback engine did not start");
    Claim();
    const auto left =
        std::chrono::duration<double>(load_->deadline - std::chrono::steady_clock::now());
    engine_->WaitUntil(
        [this] {
            AdvanceLoad();
            return LoadSettled();
        },
        left.count(), [this] { output_->TakeFrames(); });
    const std::unique_ptr<Load> load = std::move(load_);
    const FileProbe::Answer answer = load->probe->Poll();
    if (answer == FileProbe::Answer::kMissing)
        return Fail(file, "no such file");
    // A folder would open as a play list: only regular files are loaded.
    if (answer == FileProbe::Answer::kNotAFile)
        return Fail(file, "not a file");
    const MpvEngine::Load state = engine_->LoadState();
    if (load->refused || state != MpvEngine::Load::kReady) {
        const int code = engine_->LoadError();
        engine_->Stop();
        // One file that wedged the engine must not fail all that follow.
        if (engine_->Wedged())
            ReplaceWedgedEngine();
        if (!load->refused && state != MpvEngine::Load::kFailed)
            return Fail(file, "the engine took too long to open it");
        return Fail(file, code < 0 ? mpv_error_string(code) : "the engine could not open it");
    }

    // A file with neither a picture nor sound to give (a cut-off header,
    // say) did not open.
    const MpvEngine::Facts facts = engine_->ReadFacts();
    if (facts.width == 0 && !facts.sound) {
        engine_->Stop();
        return Fail(file, "neither picture nor sound in it");
    }
    width_ = facts.width;
    height_ = facts.height;
    fps_ = facts.fps;
    duration_ = facts.duration;
    open_ = true;
    engine_->TakeEventsWhenAsked(true);
    engine_->ChooseSubtitleTrack();
    engine_->ChooseDeinterlacing();
    // At the start, whatever time the first frame carries (the first video
    // frame of a program stream often comes a little after its first sound).
    seekTarget_ = 0.0;
    mode_ = Mode::Stopped;
    frames_ = false;
    destination_ = source_ = QRect(0, 0, width_, height_);
    output_->SetGeometry(Geometry());
    output_->FileOpened();
    engine_->SetVolume(volume_);
    return std::string();
}

MpvDevice::Reply MpvDevice::Close()
{
    output_->Detach();
    engine_->WriteFrameStats();
    engine_->TakeEventsWhenAsked(false);
    engine_->Stop();
    open_ = false;
    width_ = height_ = 0;
    seekTarget_.reset();
    output_->SetGeometry(Geometry());
    return std::string();
}

MpvDevice::Reply MpvDevice::Play(const MciCommand& command)
{
    if (command.verb == MciCommand::Verb::kPlayFrom)
        SeekExactly(ToSeconds(command.number));
    engine_->SetPaused(false);
    mode_ = Mode::Playing;
    seekTarget_.reset();
    return std::string();
}

MpvDevice::Reply MpvDevice::Seek(int units)
{
    engine_->SetPaused(true);
    mode_ = Mode::Stopped;
    // Stopped after a seek, the device stands exactly where it was sent, even
    // where the shown frame starts a little earlier or later.
    seekTarget_ = SeekExactly(ToSeconds(units));
    return std::string();
}

MpvDevice::Reply MpvDevice::Window(const MciCommand& command)
{
    PictureWindow* window = PictureWindow::FromHandle(command.handle);
    if (!window)
        return std::nullopt;
    output_->Attach(window);
    return std::string();
}

MpvDevice::Reply MpvDevice::Where()
{
    if (width_ == 0)
        return std::nullopt;
    return std::to_string(destination_.x()) + ' ' + std::to_string(destination_.y()) + ' '
           + std::to_string(destination_.width()) + ' ' + std::to_string(destination_.height());
}

MpvDevice::Reply MpvDevice::Put(const MciCommand& command)
{
    if (width_ == 0)
        return std::nullopt;
    const int* v = command.rect;
    if (command.verb == MciCommand::Verb::kPutDestination)
        destination_ = QRect(v[0], v[1], v[2], v[3]);
    else
        source_ = QRect(v[0], v[1], v[2], v[3]);
    output_->SetGeometry(Geometry());
    return std::string();
}

// --- the load ahead of an open ----------------------------------------------

namespace {
// The file a name given ahead of its open stands for; nothing for a name
// the open itself will refuse.
std::optional<std::string> FileAhead(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    return AbsoluteFile(name);
}
} // namespace

void MpvDevice::BeginOpen(std::string_view name)
{
    // The open itself says what is wrong with a name, and opens at once
    // over a file still open.
    const std::optional<std::string> file = FileAhead(name);
    if (!engine_ || open_ || !file)
        return;
    if (!load_ || load_->file != *file)
        StartLoad(*file);
    if (load_)
        Claim();
}

bool MpvDevice::OpenReady()
{
    AdvanceLoad();
    return !load_ || LoadSettled();
}

void MpvDevice::AbandonOpen() { DropLoad(); }

void MpvDevice::Preload(std::string_view name)
{
    const std::optional<std::string> file = FileAhead(name);
    if (!engine_ || open_ || load_ || !file)
        return;
    StartLoad(*file);
    if (!load_)
        return;
    // No bar to hold yet: the engine starts on the file as soon as a local
    // disk has answered; a slow one answers to the event loop later.
    engine_->WaitUntil([this] { return load_->probe->Poll() != FileProbe::Answer::kWaiting; },
                       kPreloadProbeWait, nullptr);
    AdvanceLoad();
}

void MpvDevice::DropPreload()
{
    if (load_ && !load_->claimed)
        DropLoad();
}

void MpvDevice::StartLoad(const std::string& file)
{
    DropLoad();
    // Here, never from within the engine's own calls (AdvanceLoad is one).
    if (engine_->Wedged())
        ReplaceWedgedEngine();
    if (!engine_)
        return;
    load_ = std::make_unique<Load>();
    load_->file = file;
    load_->deadline = std::chrono::steady_clock::now() + kOpenBound;
    // The answer wakes the engine's wait or the event loop, which move on.
    MpvEngine* engine = engine_.get();
    // The subtitles beside it are found and checked on the probe's thread
    // too: a folder of many files, or a huge subtitle file, holds only that.
    const std::string languages = UserLanguages(MessagesLocale());
    load_->probe = std::make_unique<FileProbe>(
        file, [engine] { engine->Wake(); },
        [languages](const std::string& path) {
            return LoadableSubtitles(SideSubtitleFiles(path, languages));
        });
    AdvanceLoad();
}

void MpvDevice::Claim()
{
    // The bound runs from when the player asked, not from a load ahead.
    if (!load_->claimed)
        load_->deadline = std::chrono::steady_clock::now() + kOpenBound;
    load_->claimed = true;
}

void MpvDevice::AdvanceLoad()
{
    if (!load_ || load_->started || load_->probe->Poll() != FileProbe::Answer::kRegularFile)
        return;
    load_->started = true;
    load_->refused = !engine_->BeginLoad(load_->file, load_->probe->Alongside());
}

bool MpvDevice::LoadSettled() const
{
    if (load_->refused || std::chrono::steady_clock::now() >= load_->deadline)
        return true;
    if (!load_->started) {
        const FileProbe::Answer answer = load_->probe->Poll();
        return answer == FileProbe::Answer::kMissing || answer == FileProbe::Answer::kNotAFile;
    }
    const MpvEngine::Load state = engine_->LoadState();
    return state == MpvEngine::Load::kReady || state == MpvEngine::Load::kFailed
           || engine_->Wedged();
}

void MpvDevice::DropLoad()
{
    if (!load_)
        return;
    if (load_->started && !load_->refused)
        engine_->Stop();
    load_.reset();
}

// --- time ------------------------------------------------------------------

long long MpvDevice::ToUnits(double seconds) const
{
    // Frames are counted from their start times, which a timestamp rounded
    // by the container may miss by a little either way; milliseconds are
    // truncated, with room for the error of the binary fraction.
    if (frames_ && width_ > 0)
        return static_cast<long long>(std::floor(seconds * fps_ + 0.5));
    return static_cast<long long>(std::floor(seconds * 1000.0 + 1e-6));
}

double MpvDevice::ToSeconds(long long units) const
{
    return frames_ && width_ > 0 ? units / fps_ : units / 1000.0;
}

double MpvDevice::Length() const
{
    // Fixed at the open: the engine refines some durations while playing,
    // and the player reads the length once and compares positions with it.
    if (duration_ > 0)
        return duration_;
    return std::max(engine_->Duration(), 0.0);
}

bool MpvDevice::AtEnd() const
{
    // While a seek is on its way the engine still tells of the old place.
    if (engine_->SeekGoal() && !engine_->Ended())
        return *engine_->SeekGoal() >= Length();
    return engine_->EofReached();
}

double MpvDevice::Position() const
{
    if (seekTarget_)
        return *seekTarget_;
    if (engine_->SeekGoal())
        return *engine_->SeekGoal();
    if (AtEnd())
        return Length();
    return std::clamp(engine_->Position(), 0.0, Length());
}

double MpvDevice::SeekExactly(double seconds)
{
    seconds = std::clamp(seconds, 0.0, Length());
    engine_->Seek(seconds);
    return seconds;
}

// --- the picture -------------------------------------------------------------

PictureGeometry MpvDevice::Geometry() const
{
    return {QSize(width_, height_), source_, destination_};
}

void MpvDevice::WireOutput()
{
    output_->standsStill = [this] { return mode_ != Mode::Playing && !engine_->Seeking(); };
    output_->redrawByEngine = [this] { SeekExactly(Position()); };
    // Replaced once the output that failed is out of its own call.
    output_->onFailed = [this] {
        QMetaObject::invokeMethod(
            this, [this] { ReplaceFailedOutput(); }, Qt::QueuedConnection);
    };
}

void MpvDevice::ReplaceFailedOutput()
{
    if (!output_->Failed())
        return;
    PictureWindow* window = output_->AttachedWindow();
    // The engine takes one render context at a time: the old one goes first.
    output_.reset();
    output_ = MakeFallbackOutput(*engine_);
    WireOutput();
    output_->SetGeometry(Geometry());
    if (window)
        output_->Attach(window);
    // Losing its renderer turned the video off; choosing the track again
    // brings it back on the new one, where it was.
    if (open_ && width_ > 0)
        engine_->RestartVideo();
}
