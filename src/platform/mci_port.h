#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The tracks of a file that has more than one of a kind.
enum class TrackKind { kSubtitle, kAudio };

// The track a switch chose: its language and title as the file names them.
struct TrackChoice {
    bool switched = false; // there was a track to go to
    bool off = false;      // subtitles: past the last track, none is shown
    std::string language;
    std::string title;
    int number = 0; // from 1, in the file's order of tracks of its kind
};

// One of the system's sound outputs as the engine names them.
struct AudioOutput {
    std::string name;        // the engine's name, kept in the settings
    std::string description; // what the user is shown
};

// How the sound goes out: the device (empty: the system's default), the
// loudness the files' ReplayGain tags ask for (replay_gain codes) and the
// night mode's compression of loud passages.
struct SoundChoice {
    std::string device;
    int replayGain = 0;
    bool nightMode = false;
    bool operator==(const SoundChoice& other) const
    {
        return device == other.device && replayGain == other.replayGain
               && nightMode == other.nightMode;
    }
};

// A chapter of the file as the file itself names it.
struct Chapter {
    int ms = 0; // where it starts
    std::string title;
};

// The one seam to the media device: a text command in, a text reply out.
// The reply is cut to replyCapacity - 1 characters (nothing for a capacity of
// 0 or 1); a command that fails returns an empty reply and changes nothing.
class MciPort {
public:
    virtual ~MciPort() = default;
    virtual std::string send(std::string_view command, std::size_t replyCapacity) = 0;

    // A command that only acts (no room for a reply), and a query with room
    // for the longest reply any command gives.
    void Tell(std::string_view command) { send(command, 0); }
    std::string Ask(std::string_view command) { return send(command, kReplyRoom); }
    static constexpr std::size_t kReplyRoom = 256;

    // An open that must not hold the caller: BeginOpen starts loading the
    // file an "open" of it will then take over, and the caller sends that
    // open once OpenReady() (the file loaded, failed or out of time).
    // AbandonOpen lets the load go. A device that opens at once needs none
    // of it: it is always ready.
    virtual void BeginOpen(std::string_view name) { (void)name; }
    virtual bool OpenReady() { return true; }
    virtual void AbandonOpen() {}
    // Whether the open itself is begun this way: the player then reads the
    // file's own tags meanwhile, off its thread, too.
    virtual bool OpensAhead() const { return false; }

    // Tracks and subtitles, the engine's own calls rather than commands (the
    // command set stays what it was): the next track of a kind, subtitles
    // after the last one going off; subtitles shown or not; where their
    // bottom line sits, in per cent of the picture's height from its top
    // (100: their own place), so that masks over the picture leave them
    // clear. A device without tracks does nothing.
    virtual TrackChoice NextTrack(TrackKind kind)
    {
        (void)kind;
        return {};
    }
    virtual void ShowSubtitles(bool shown) { (void)shown; }
    virtual void PlaceSubtitles(int percent) { (void)percent; }
    // Interlaced pictures deinterlaced or shown as they are; kept across
    // files.
    virtual void Deinterlace(bool on) { (void)on; }
    // What the user should be told about the file just opened (a decoder
    // to install), once; empty when there is nothing to tell.
    virtual std::string TakeNotice() { return {}; }

    // The sound: the outputs there are (the system's default first), and
    // the choice, sent on only when it changed. A device that has gone
    // falls back to the default.
    virtual std::vector<AudioOutput> AudioOutputs() { return {}; }
    virtual void ChooseSound(const SoundChoice& choice) { (void)choice; }

    // The open file's own chapters, in time order; none without.
    virtual std::vector<Chapter> Chapters() { return {}; }
    // The speed of play in per cent, the sound's pitch kept; the subtitles'
    // and the sound's delay in milliseconds (later: positive); the subtitle
    // delay moved so that the line lines away shows now (-1 the previous,
    // +1 the next). Each is sent on only when it changed.
    virtual void SetSpeed(int percent) { (void)percent; }
    virtual void SetDelays(int subtitleMs, int audioMs)
    {
        (void)subtitleMs;
        (void)audioMs;
    }
    // Returns the subtitle delay in milliseconds it came to; 0 without.
    virtual int StepSubtitles(int lines)
    {
        (void)lines;
        return 0;
    }
};

// Cuts a reply to what a buffer of the given capacity holds.
inline std::string FitReply(std::string reply, std::size_t replyCapacity)
{
    const std::size_t room = replyCapacity == 0 ? 0 : replyCapacity - 1;
    if (reply.size() > room)
        reply.resize(room);
    return reply;
}
