#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a side subtitle file may be for the engine to take it: the engine
// reads a text subtitle whole on its own thread while the open waits, and
// one long line takes many times its size in memory, so a file past these
// is passed over (the film plays without it).
struct SubtitleCaps {
    // Text subtitles (.srt .ass .ssa .vtt): a feature film's are well under
    // a megabyte, a styled karaoke file a few.
    std::size_t textBytes = 8u << 20;
    // A cue's text, or an .ass line with a vector drawing, is short.
    std::size_t lineBytes = 64u << 10;
    // Picture subtitles (.sup) are far bigger; they hold no lines.
    std::size_t pictureBytes = 128u << 20;
};

// Why the subtitle file at path is passed over; nothing when it may load.
// Reads the file once through, in pieces: never more than one piece is held.
std::optional<std::string> SubtitleFault(const std::string& path, const SubtitleCaps& caps = {});

// Of files (side subtitle files, in their order), those that may load; each
// one passed over is logged with its path and why, once while the player
// runs.
std::vector<std::string> LoadableSubtitles(std::vector<std::string> files,
                                           const SubtitleCaps& caps = {});
