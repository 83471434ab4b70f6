#pragma once

#include <optional>
#include <string_view>

// The command strings the media device takes, read apart from any engine.
// Words are separated by single spaces; the device is always the alias
// "movie". Only the forms below exist; anything else is malformed.
//   open "<name>" type mpegvideo alias movie
//   close|stop|pause movie
//   play movie [from <n>]          seek movie to <n>
//   status movie position|length|mode|time format
//   set movie time format frames|milliseconds
//   window movie handle <h>|default [state minimized]
//   where movie destination        put movie destination|source at <x> <y> <w> <h>
struct MciCommand {
    enum class Verb {
        kOpen,
        kClose,
        kStop,
        kPause,
        kPlay,
        kPlayFrom,
        kSeek,
        kStatusPosition,
        kStatusLength,
        kStatusMode,
        kStatusTimeFormat,
        kSetFrames,
        kSetMilliseconds,
        kWindowDefault,
        kWindowHandle,
        kWhereDestination,
        kPutDestination,
        kPutSource,
    };
    Verb verb = Verb::kClose;
    std::string_view name;         // kOpen: the file name as written (the device checks it)
    int number = 0;                // kPlayFrom, kSeek: the position in the time format
    unsigned long long handle = 0; // kWindowHandle
    int rect[4] = {};              // kPut*: x, y, width, height (sizes checked)
};

// The command text parsed, or nothing when it is malformed. name points into
// text.
std::optional<MciCommand> ParseMciCommand(std::string_view text);

// Whether the text may be an open command: no other command parses as one.
bool MayOpen(std::string_view command);
