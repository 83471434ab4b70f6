#include "platform/mpv_engine.h"

#include "platform/engine_chatter.h"
#include "platform/log.h"
#include "platform/side_subtitles.h"

#include <QMetaObject>
#include <mpv/client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Reply ids of the observed properties.
enum class Observed : std::uint64_t { kTimePos = 1, kDuration, kEofReached };

// The engine's codec name of broadcast captions (ARIB STD-B24).
constexpr char kBroadcastCaptions[] = "arib_caption";

// Reply ids of the commands whose answers are waited for: a load's tells
// which entry it made (above kLoadReply, by the load's number), a stop's that
// the engine is still there.
constexpr std::uint64_t kStopReply = 1;
constexpr std::uint64_t kLoadReply = std::uint64_t(1) << 32;

// An engine that has not answered a load or a stop for this long is stuck
// (a demuxer caught in a file, a read that never returns): see Wedged().
constexpr std::chrono::milliseconds kWedged(2000);

// Calls entry(fields) for each map of a list property (track-list,
// chapter-list, audio-device-list), the whole list read in one go.
template <typename Entry>
void ForEachListEntry(mpv_handle* mpv, const char* name, Entry entry)
{
    mpv_node list{};
    if (mpv_get_property(mpv, name, MPV_FORMAT_NODE, &list) < 0)
        return;
    if (list.format == MPV_FORMAT_NODE_ARRAY)
        for (int i = 0; i < list.u.list->num; ++i)
            if (list.u.list->values[i].format == MPV_FORMAT_NODE_MAP)
                entry(*list.u.list->values[i].u.list);
    mpv_free_node_contents(&list);
}

double GetDouble(mpv_handle* mpv, const char* name, double fallback)
{
    double value = 0;
    return mpv_get_property(mpv, name, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : fallback;
}

void SetOptions(mpv_handle* mpv, const MpvEngine::Output& output)
{
    static const char* const kOptions[][2] = {
        {"vo", "libmpv"},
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
        // The engine opens only the file named: a media file holding a
        // play list, an EDL or a reference to another file or URL is not
        // followed (a local file must never make the engine go to the
        // network or play something else), and what lavf opens on its own
        // stays on local files.
        {"access-references", "no"},
        {"load-unsafe-playlists", "no"},
        {"ordered-chapters", "no"},
        {"demuxer-lavf-o", "protocol_whitelist=file"},
        // Subtitles beside the file are added by their own names
        // (SideSubtitleFiles): the player's index files must never load as
        // subtitles. Side text that is not UTF-8 is Shift JIS, as for tags.
        {"sub-auto", "no"},
        {"sid", "auto"},
        {"sub-codepage", "cp932"},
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
    // A file that fails in hardware falls back to software by itself.
    mpv_set_option_string(mpv, "hwdec", output.hwdec.c_str());
    // Tracks in the user's language first; else the file's default ones.
    const std::string languages = UserLanguages(MessagesLocale());
    if (!languages.empty()) {
        mpv_set_option_string(mpv, "slang", languages.c_str());
        mpv_set_option_string(mpv, "alang", languages.c_str());
    }
    if (const char* log = std::getenv("QUENBY_ENGINE_LOG"))
        mpv_set_option_string(mpv, "log-file", log);
    if (output.window != 0) {
        // The engine draws into our window on its own threads; it takes no
        // input of its own.
        int64_t wid = output.window;
        mpv_set_option(mpv, "wid", MPV_FORMAT_INT64, &wid);
        mpv_set_option_string(mpv, "vo", output.driver.c_str());
        mpv_set_option_string(mpv, "input-cursor", "no");
        mpv_set_option_string(mpv, "cursor-autohide", "no");
        if (output.atOnce)
            mpv_set_option_string(mpv, "force-window", "immediate");
    }
}

// The subtitle files the next file loads with, as a list (a path may hold
// the separator of the option's text form).
void SetSideSubtitles(mpv_handle* mpv, const std::vector<std::string>& files)
{
    std::vector<mpv_node> items(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        items[i].format = MPV_FORMAT_STRING;
        items[i].u.string = const_cast<char*>(files[i].c_str());
    }
    mpv_node_list list{};
    list.num = static_cast<int>(items.size());
    list.values = items.data();
    mpv_node node{};
    node.format = MPV_FORMAT_NODE_ARRAY;
    node.u.list = &list;
    // Copied by the engine and carried out before the load that follows it.
    mpv_set_property_async(mpv, 0, "sub-files", MPV_FORMAT_NODE, &node);
}

std::string GetString(mpv_handle* mpv, const std::string& name)
{
    char* value = mpv_get_property_string(mpv, name.c_str());
    std::string text = value ? value : "";
    mpv_free(value);
    return text;
}

} // namespace

std::unique_ptr<MpvEngine> MpvEngine::Start(const Output& output)
{
    mpv_handle* mpv = mpv_create();
    if (!mpv) {
        qCWarning(lcEngine) << "the playback engine could not be made";
        return nullptr;
    }
    SetOptions(mpv, output);
    if (const int status = mpv_initialize(mpv); status < 0) {
        // Without its output made at once the engine may still start (an
        // OpenGL output that cannot be made fails only files with a picture).
        if (output.window != 0 && output.atOnce)
            qCDebug(lcEngine) << "the engine did not start with its output made at once:"
                              << mpv_error_string(status);
        else
            qCWarning(lcEngine) << "the playback engine did not start:" << mpv_error_string(status);
        mpv_terminate_destroy(mpv);
        return nullptr;
    }
    return std::unique_ptr<MpvEngine>(new MpvEngine(mpv));
}

MpvEngine::MpvEngine(mpv_handle* mpv) : mpv_(mpv)
{
    // The engine's warnings and errors go to standard error with ours.
    mpv_request_log_messages(mpv_, "warn");
    // What the player asks at every tick comes with the events instead.
    mpv_observe_property(mpv_, std::uint64_t(Observed::kTimePos), "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, std::uint64_t(Observed::kDuration), "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, std::uint64_t(Observed::kEofReached), "eof-reached",
                         MPV_FORMAT_FLAG);
    // Newer engines take "auto", which deinterlaces only the frames marked
    // interlaced; older ones have a flag (and would log a refused "auto").
    deinterlaceByFrame_ = GetString(mpv_, "option-info/deinterlace/type") != "Flag"
                          && mpv_set_property_string(mpv_, "deinterlace", "auto") >= 0;
    ChooseDeinterlacing();
}

MpvEngine::~MpvEngine()
{
    if (!mpv_)
        return; // let go (LetGo)
    // Waits for a callback in progress, so nothing is posted to this object
    // once it returns.
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_terminate_destroy(mpv_);
}

void MpvEngine::LetGo(std::unique_ptr<MpvEngine> engine)
{
    if (!engine)
        return;
    mpv_handle* mpv = std::exchange(engine->mpv_, nullptr);
    mpv_set_wakeup_callback(mpv, nullptr, nullptr);
    engine.reset();
    // A stuck engine ends when its read does, if ever; only this thread waits.
    try {
        std::thread([mpv] { mpv_terminate_destroy(mpv); }).detach();
    } catch (const std::system_error&) {
        qCWarning(lcEngine) << "a stuck playback engine is left running: no thread to end it on";
    }
}

bool MpvEngine::Wedged() const
{
    return unansweredSince_ && std::chrono::steady_clock::now() - *unansweredSince_ >= kWedged;
}

void MpvEngine::AwaitAnswer()
{
    if (!unansweredSince_)
        unansweredSince_ = std::chrono::steady_clock::now();
    ++unanswered_;
}

void MpvEngine::ApplicationStarted()
{
    mpv_set_wakeup_callback(mpv_, &MpvEngine::OnWakeup, this);
    // Whatever came before there was an event loop to tell.
    OnWakeup(this);
}

void MpvEngine::OnWakeup(void* self)
{
    auto* engine = static_cast<MpvEngine*>(self);
    engine->eventsWaiting_ = true;
    if (engine->quiet_)
        return;
    if (!engine->eventsPosted_.exchange(true))
        QMetaObject::invokeMethod(
            engine, [engine] { engine->DrainEvents(); }, Qt::QueuedConnection);
}

void MpvEngine::TakeEventsWhenAsked(bool asked)
{
    asked_ = asked;
    UpdateQuiet();
}

void MpvEngine::UpdateQuiet()
{
    const bool quiet = asked_ && LoadState() != Load::kLoading && !Seeking();
    if (quiet_.exchange(quiet) && !quiet && eventsWaiting_)
        // What was left for a question nobody may ask now is taken by the
        // event loop.
        OnWakeup(this);
}

void MpvEngine::TakeWaitingEvents()
{
    if (eventsWaiting_)
        DrainEvents();
}

void MpvEngine::Wake() { mpv_wakeup(mpv_); }

bool MpvEngine::BeginLoad(const std::string& file, const std::vector<std::string>& subtitles)
{
    // Nothing here waits for the engine: the requests are carried out in the
    // order sent, and the load's answer says which entry is this one's, so
    // nothing a load before it still reports is taken for it.
    SetPaused(true);
    // Deinterlaced, the last file's pictures would tell the next file's
    // first frame as progressive: it is read undeinterlaced.
    if (deinterlaceSent_ == "yes") {
        deinterlaceSent_ = "no";
        mpv_set_property_string(mpv_, "deinterlace", "no");
    }
    SetSideSubtitles(mpv_, subtitles);
    const char* load[] = {"loadfile", file.c_str(), "replace", nullptr};
    loading_ = true;
    entry_ = -1;
    loadReply_ = kLoadReply + ++loads_;
    loaded_ = loadFailed_ = ended_ = false;
    loadError_ = 0;
    restarts_ = 0;
    timePos_ = duration_ = 0;
    eofReached_ = false;
    const bool begun = mpv_command_async(mpv_, loadReply_, load) >= 0;
    loading_ = begun;
    if (begun)
        AwaitAnswer();
    UpdateQuiet();
    return begun;
}

MpvEngine::Load MpvEngine::LoadState() const
{
    if (!loading_)
        return Load::kNone;
    if (loadFailed_)
        return Load::kFailed;
    return loaded_ && restarts_ != 0 ? Load::kReady : Load::kLoading;
}

void MpvEngine::Stop()
{
    // Not waited for: what the engine still reports of the file stopped
    // carries its entry (or an old load's answer), told apart from the next.
    const char* stop[] = {"stop", nullptr};
    if (mpv_command_async(mpv_, kStopReply, stop) >= 0)
        AwaitAnswer();
    loading_ = false;
    entry_ = -1;
    loadReply_ = 0;
    loaded_ = loadFailed_ = ended_ = false;
    seekRunning_ = false;
    seekWaiting_.reset();
    seekGoal_.reset();
    timePos_ = duration_ = 0;
    eofReached_ = false;
    UpdateQuiet();
}

MpvEngine::Facts MpvEngine::ReadFacts() const
{
    Facts facts;
    std::string vid;
    if (char* value = mpv_get_property_string(mpv_, "vid")) {
        vid = value;
        mpv_free(value);
    }
    // Video counts once a frame has been decoded. Its size is the one it is
    // shown at: the stored pixels stretched by their aspect (a broadcast
    // 1440 x 1080 is 1920 x 1080) and turned by the rotation flag (a phone
    // clip filmed upright is taller than wide), as the engine draws it.
    if (!vid.empty() && vid != "no") {
        facts.width = int(GetDouble(mpv_, "video-params/dw", 0));
        facts.height = int(GetDouble(mpv_, "video-params/dh", 0));
        const int rotate = int(GetDouble(mpv_, "video-params/rotate", 0));
        if (rotate % 180 == 90)
            std::swap(facts.width, facts.height);
        if (facts.width <= 0 || facts.height <= 0)
            facts.width = facts.height = 0;
    }
    if (facts.width > 0) {
        facts.fps = GetDouble(mpv_, "container-fps", 0);
        if (!(facts.fps > 0))
            facts.fps = GetDouble(mpv_, "estimated-vf-fps", 25);
    }
    facts.sound = GetDouble(mpv_, "audio-params/samplerate", 0) > 0;
    facts.duration = std::max(GetDouble(mpv_, "duration", 0), 0.0);
    return facts;
}

void MpvEngine::SetPaused(bool paused)
{
    // In order with the seeks and loads sent around it; never waited for.
    int flag = paused ? 1 : 0;
    mpv_set_property_async(mpv_, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvEngine::RestartVideo()
{
    char* track = mpv_get_property_string(mpv_, "current-tracks/video/id");
    const char* noVideo[] = {"set", "vid", "no", nullptr};
    mpv_command(mpv_, noVideo);
    const char* video[] = {"set", "vid", track ? track : "auto", nullptr};
    mpv_command(mpv_, video);
    mpv_free(track);
}

void MpvEngine::Seek(double seconds)
{
    seekGoal_ = seekWaiting_ = seconds;
    if (!seekRunning_)
        SendWaitingSeek();
    UpdateQuiet();
}

void MpvEngine::SendWaitingSeek()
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

void MpvEngine::SetVolume(double percent)
{
    // mpv's volume scale is cubic; the player's volume is a linear gain.
    double volume = 100.0 * std::cbrt(std::clamp(percent, 0.0, 100.0) / 100.0);
    // Not waited for: while a file loads the engine may take a while to
    // answer, and the requests are carried out in the order sent.
    mpv_set_property_async(mpv_, 0, "volume", MPV_FORMAT_DOUBLE, &volume);
}

std::vector<MpvEngine::Track> MpvEngine::Tracks(TrackKind kind) const
{
    const std::string wantedType = kind == TrackKind::kSubtitle ? "sub" : "audio";
    std::vector<Track> tracks;
    ForEachListEntry(mpv_, "track-list", [&](const mpv_node_list& fields) {
        std::string type;
        std::string sideFile;
        std::string codec;
        bool external = false;
        Track track;
        for (int f = 0; f < fields.num; ++f) {
            const std::string_view key = fields.keys[f];
            const mpv_node& value = fields.values[f];
            const bool text = value.format == MPV_FORMAT_STRING;
            const bool flag = value.format == MPV_FORMAT_FLAG && value.u.flag != 0;
            if (key == "type" && text)
                type = value.u.string;
            else if (key == "id" && value.format == MPV_FORMAT_INT64)
                track.id = std::to_string(value.u.int64);
            else if (key == "lang" && text)
                track.language = value.u.string;
            else if (key == "title" && text)
                track.title = value.u.string;
            else if (key == "selected")
                track.selected = flag;
            else if (key == "external")
                external = flag;
            else if (key == "external-filename" && text)
                sideFile = value.u.string;
            else if (key == "codec" && text)
                codec = value.u.string;
        }
        if (type != wantedType)
            return;
        track.broadcastCaptions = codec == kBroadcastCaptions;
        if (track.broadcastCaptions && track.title.empty())
            track.title = "放送字幕";
        // A side file's language is in its name (film.ja.srt).
        if (track.language.empty() && external)
            track.language = SideSubtitleLanguage(sideFile, GetString(mpv_, "path"));
        tracks.push_back(std::move(track));
    });
    return tracks;
}

void MpvEngine::ChooseSubtitleTrack()
{
    // The engine puts side files before the film's own tracks; a track in
    // the user's language goes before both.
    const std::string& languages = languages_;
    const std::vector<Track> tracks = Tracks(TrackKind::kSubtitle);
    const auto current =
        std::find_if(tracks.begin(), tracks.end(), [](const Track& t) { return t.selected; });
    if (!languages.empty()
        && !(current != tracks.end() && IsUserLanguage(current->language, languages))) {
        const auto wanted = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) {
            return IsUserLanguage(t.language, languages);
        });
        if (wanted != tracks.end()) {
            mpv_set_property_string(mpv_, "sid", wanted->id.c_str());
            return;
        }
    }
    const auto captions = std::find_if(tracks.begin(), tracks.end(),
                                       [](const Track& t) { return t.broadcastCaptions; });
    if (current != tracks.end() || captions == tracks.end())
        return;
    // The engine lets go of a track it has no decoder for as it is chosen.
    mpv_set_property_string(mpv_, "sid", captions->id.c_str());
    if (GetString(mpv_, "current-tracks/sub/id") == captions->id || captionDecoderTold_)
        return;
    captionDecoderTold_ = true;
    qCWarning(lcEngine).noquote()
        << "the broadcast captions (ARIB STD-B24) of"
        << QString::fromStdString(GetString(mpv_, "path"))
        << "cannot be shown: the engine has no decoder for them (install libavcodec-extra)";
    notice_ = "放送字幕の表示には libavcodec-extra が要ります";
}

TrackChoice MpvEngine::NextTrack(TrackKind kind)
{
    const bool subtitle = kind == TrackKind::kSubtitle;
    const std::vector<Track> tracks = Tracks(kind);
    TrackChoice choice;
    if (tracks.empty())
        return choice;
    const auto current =
        std::find_if(tracks.begin(), tracks.end(), [](const Track& t) { return t.selected; });
    // After the last: subtitles off, the first audio track again. From
    // none: the first.
    const Track* next = nullptr;
    if (current == tracks.end())
        next = &tracks.front();
    else if (current + 1 != tracks.end())
        next = &*(current + 1);
    else if (!subtitle)
        next = &tracks.front();
    const char* property = subtitle ? "sid" : "aid";
    choice.switched = true;
    if (next == nullptr) {
        choice.off = true;
        mpv_set_property_string(mpv_, property, "no");
        return choice;
    }
    mpv_set_property_string(mpv_, property, next->id.c_str());
    choice.language = next->language;
    choice.title = next->title;
    choice.number = static_cast<int>(next - tracks.data()) + 1;
    return choice;
}

void MpvEngine::SetHardwareDecoding(const std::string& hwdec)
{
    mpv_set_property_string(mpv_, "hwdec", hwdec.c_str());
}

void MpvEngine::ShowSubtitles(bool shown)
{
    if (subtitlesShown_ == shown)
        return;
    subtitlesShown_ = shown;
    int flag = shown ? 1 : 0;
    mpv_set_property_async(mpv_, 0, "sub-visibility", MPV_FORMAT_FLAG, &flag);
}

void MpvEngine::PlaceSubtitles(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (subtitlePlace_ == percent)
        return;
    subtitlePlace_ = percent;
    std::int64_t value = percent;
    mpv_set_property_async(mpv_, 0, "sub-pos", MPV_FORMAT_INT64, &value);
}

void MpvEngine::Deinterlace(bool on)
{
    if (on == deinterlaceWanted_ && !deinterlaceSent_.empty())
        return;
    deinterlaceWanted_ = on;
    ChooseDeinterlacing();
}

void MpvEngine::ChooseDeinterlacing()
{
    // Deinterlacing a progressive picture would cost a filter and soften
    // it: an engine that cannot tell frame by frame deinterlaced is given
    // only the files whose first frame is interlaced.
    std::string value = "no";
    if (deinterlaceWanted_ && deinterlaceByFrame_)
        value = "auto";
    else if (deinterlaceWanted_)
        value = GetString(mpv_, "video-frame-info/interlaced") == "yes" ? "yes" : "no";
    if (value == deinterlaceSent_)
        return;
    deinterlaceSent_ = value;
    const char* text = value.c_str();
    mpv_set_property_async(mpv_, 0, "deinterlace", MPV_FORMAT_STRING, &text);
}

std::vector<AudioOutput> MpvEngine::AudioOutputs() const
{
    // The engine's own "auto" is the system's default; it stands first.
    std::vector<AudioOutput> outputs{{std::string(), "auto"}};
    ForEachListEntry(mpv_, "audio-device-list", [&](const mpv_node_list& fields) {
        AudioOutput output;
        for (int k = 0; k < fields.num; ++k) {
            const mpv_node& value = fields.values[k];
            if (value.format != MPV_FORMAT_STRING)
                continue;
            const std::string_view key = fields.keys[k];
            if (key == "name")
                output.name = value.u.string;
            else if (key == "description")
                output.description = value.u.string;
        }
        if (output.name == "auto")
            outputs.front().description = output.description;
        else if (!output.name.empty())
            outputs.push_back(std::move(output));
    });
    return outputs;
}

void MpvEngine::ChooseSound(const SoundChoice& choice)
{
    if (sound_ == choice)
        return;
    const bool deviceChanged = !sound_ || sound_->device != choice.device;
    sound_ = choice;
    if (deviceChanged) {
        std::string device = choice.device.empty() ? "auto" : choice.device;
        if (!choice.device.empty()) {
            const std::vector<AudioOutput> outputs = AudioOutputs();
            const bool there = std::any_of(outputs.begin(), outputs.end(),
                                           [&](const AudioOutput& o) { return o.name == device; });
            if (!there) {
                qCWarning(lcEngine, "the sound device %s is not there; the default one plays",
                          choice.device.c_str());
                device = "auto";
            }
        }
        mpv_set_property_string(mpv_, "audio-device", device.c_str());
    }
    static const char* const kReplayGain[] = {"no", "track", "album"};
    mpv_set_property_string(mpv_, "replaygain", kReplayGain[std::clamp(choice.replayGain, 0, 2)]);
    // Loud passages brought down and quiet ones up, for a film at a low
    // volume late at night.
    mpv_set_property_string(
        mpv_, "af",
        choice.nightMode ? "acompressor=threshold=0.05:ratio=6:attack=10:release=300:makeup=4"
                         : "");
}

std::vector<Chapter> MpvEngine::Chapters() const
{
    std::vector<Chapter> chapters;
    ForEachListEntry(mpv_, "chapter-list", [&](const mpv_node_list& fields) {
        Chapter chapter;
        for (int k = 0; k < fields.num; ++k) {
            const mpv_node& value = fields.values[k];
            const std::string_view key = fields.keys[k];
            if (key == "title" && value.format == MPV_FORMAT_STRING)
                chapter.title = value.u.string;
            else if (key == "time" && value.format == MPV_FORMAT_DOUBLE)
                chapter.ms =
                    static_cast<int>(std::lround(std::clamp(value.u.double_, 0.0, 2.0e6) * 1000));
        }
        chapters.push_back(std::move(chapter));
    });
    std::stable_sort(chapters.begin(), chapters.end(),
                     [](const Chapter& a, const Chapter& b) { return a.ms < b.ms; });
    return chapters;
}

void MpvEngine::SetSpeed(int percent)
{
    if (speed_ == percent)
        return;
    speed_ = percent;
    // The engine keeps the pitch by itself (audio-pitch-correction).
    double speed = percent / 100.0;
    mpv_set_property_async(mpv_, 0, "speed", MPV_FORMAT_DOUBLE, &speed);
}

void MpvEngine::SetDelays(int subtitleMs, int audioMs)
{
    if (subtitleDelay_ != subtitleMs) {
        subtitleDelay_ = subtitleMs;
        double seconds = subtitleMs / 1000.0;
        mpv_set_property(mpv_, "sub-delay", MPV_FORMAT_DOUBLE, &seconds);
    }
    if (audioDelay_ != audioMs) {
        audioDelay_ = audioMs;
        double seconds = audioMs / 1000.0;
        mpv_set_property(mpv_, "audio-delay", MPV_FORMAT_DOUBLE, &seconds);
    }
}

int MpvEngine::StepSubtitles(int lines)
{
    const std::string skip = std::to_string(lines);
    const char* command[] = {"sub-step", skip.c_str(), nullptr};
    mpv_command(mpv_, command);
    subtitleDelay_ = static_cast<int>(std::lround(GetDouble(mpv_, "sub-delay", 0) * 1000));
    return subtitleDelay_;
}

std::string MpvEngine::SubtitleText() const { return GetString(mpv_, "sub-text"); }

void MpvEngine::DrainEvents()
{
    eventsPosted_ = false;
    // Cleared before the queue is read: a wake-up from now on is for an
    // event this drain may miss.
    eventsWaiting_ = false;
    for (;;) {
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        HandleEvent(*event);
    }
    UpdateQuiet();
    if (afterEvents)
        afterEvents();
}

bool MpvEngine::WaitUntil(const std::function<bool()>& done, double timeoutSeconds,
                          const std::function<void()>& meanwhile)
{
    const auto deadline = std::chrono::steady_clock::now()
                          + std::chrono::duration<double>(std::max(timeoutSeconds, 0.0));
    while (!done()) {
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            UpdateQuiet();
            return false;
        }
        // Short waits, so that frames are taken meanwhile: the video output
        // holds up the engine (seeks included) until its frame is rendered.
        const mpv_event* event = mpv_wait_event(mpv_, std::min(left, 0.005));
        if (event->event_id != MPV_EVENT_NONE)
            HandleEvent(*event);
        if (meanwhile)
            meanwhile();
    }
    UpdateQuiet();
    return true;
}

void MpvEngine::HandleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        if (loading_ && entry_ >= 0) {
            loaded_ = true;
            restarts_ = 0;
        }
        break;
    case MPV_EVENT_END_FILE: {
        // Only the end of the file being loaded counts; the end of the one
        // dropped before it may still be on its way.
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (entry_ < 0 || end->playlist_entry_id != entry_)
            break;
        if (LoadState() == Load::kLoading) {
            loadFailed_ = true;
            loadError_ = end->error;
        } else if (LoadState() == Load::kReady) {
            ended_ = true; // given up while playing (a read error, say): it is at its end
        }
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: OnPropertyChange(event); break;
    case MPV_EVENT_LOG_MESSAGE: LogMessage(event); break;
    case MPV_EVENT_PLAYBACK_RESTART:
        ++restarts_;
        // The position settles with the restart; its change may come later.
        timePos_ = GetDouble(mpv_, "time-pos", timePos_);
        // The running seek is done: the latest one waiting goes next.
        seekRunning_ = false;
        if (seekWaiting_)
            SendWaitingSeek();
        else
            seekGoal_.reset();
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata == kStopReply || event.reply_userdata > kLoadReply) {
            // The engine answers: it is not stuck.
            unanswered_ = std::max(unanswered_ - 1, 0);
            if (unanswered_ == 0)
                unansweredSince_.reset();
            else
                unansweredSince_ = std::chrono::steady_clock::now();
            if (loading_ && event.reply_userdata == loadReply_)
                OnLoadReply(event);
            break;
        }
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

void MpvEngine::OnLoadReply(const mpv_event& event)
{
    if (event.error < 0) {
        loadFailed_ = true;
        loadError_ = event.error;
        return;
    }
    // Its answer comes before anything the engine reports of the new entry.
    const auto* reply = static_cast<const mpv_event_command*>(event.data);
    const mpv_node& result = reply->result;
    if (result.format == MPV_FORMAT_NODE_MAP)
        for (int i = 0; i < result.u.list->num; ++i)
            if (std::string_view(result.u.list->keys[i]) == "playlist_entry_id"
                && result.u.list->values[i].format == MPV_FORMAT_INT64)
                entry_ = result.u.list->values[i].u.int64;
    if (entry_ < 0) {
        loadFailed_ = true; // an engine that does not say cannot be followed
        loadError_ = MPV_ERROR_GENERIC;
    }
}

void MpvEngine::OnPropertyChange(const mpv_event& event)
{
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    // Unavailable (no file): the values of no file.
    const bool known = property->format != MPV_FORMAT_NONE && property->data;
    switch (static_cast<Observed>(event.reply_userdata)) {
    case Observed::kTimePos:
        timePos_ = known ? *static_cast<const double*>(property->data) : 0;
        break;
    case Observed::kDuration:
        duration_ = known ? *static_cast<const double*>(property->data) : 0;
        break;
    case Observed::kEofReached:
        eofReached_ = known && *static_cast<const int*>(property->data) != 0;
        break;
    }
}

void MpvEngine::LogMessage(const mpv_event& event)
{
    // Each warning once: the engine repeats some at every file or frame.
    const auto* message = static_cast<const mpv_event_log_message*>(event.data);
    const QString text =
        QString::fromUtf8(message->prefix) + ' ' + QString::fromUtf8(message->text).trimmed();
    if (warnings_.size() >= kWarningsKept || warnings_.contains(text))
        return;
    warnings_.insert(text);
    if (IsEngineChatter(message->prefix, message->log_level == MPV_LOG_LEVEL_WARN, text))
        qCDebug(lcEngine).noquote() << text;
    else
        qCWarning(lcEngine).noquote() << text;
}

void MpvEngine::WriteFrameStats() const
{
    // Best effort; nothing is written while no file is loaded (the counts
    // are unavailable then).
    const char* path = std::getenv("QUENBY_FRAME_STATS");
    if (!path || !*path)
        return;
    char* dropped = mpv_get_property_string(mpv_, "frame-drop-count");
    char* decoderDropped = mpv_get_property_string(mpv_, "decoder-frame-drop-count");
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
