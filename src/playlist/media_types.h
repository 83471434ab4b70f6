#pragma once

#include "playlist/folder_scan.h"

#include <array>
#include <cstddef>
#include <string_view>

// The MIME types the desktop knows the media extensions by, as its shared
// MIME database names them: what the desktop entry and the media controls
// say the player opens. An extension may stand under several types (an
// .ogg file is audio or video); every MediaExtensions entry has at least one.
struct MediaType {
    std::string_view extension; // as in MediaExtensions
    std::string_view type;
};

inline constexpr std::array<MediaType, 44> MediaTypes = {{
    {".mpg", "video/mpeg"},          {".mpeg", "video/mpeg"},
    {".dat", "video/mpeg"}, // Video CD tracks
    {".vob", "video/mpeg"},          {".avi", "video/x-msvideo"},
    {".mov", "video/quicktime"},     {".asf", "application/vnd.ms-asf"},
    {".asf", "video/x-ms-asf"},      {".wmv", "video/x-ms-wmv"},
    {".mp4", "video/mp4"},           {".m4v", "video/mp4"},
    {".m4v", "video/x-m4v"},         {".mkv", "video/x-matroska"},
    {".webm", "video/webm"},         {".ogv", "video/ogg"},
    {".ts", "video/mp2t"},           {".m2ts", "video/mp2t"},
    {".mts", "video/mp2t"},          {".flv", "video/x-flv"},
    {".3gp", "video/3gpp"},          {".mp3", "audio/mpeg"},
    {".rmp", "audio/mpeg"}, // MP3 under another name
    {".mp2", "audio/mp2"},           {".mp2", "audio/mpeg"},
    {".wav", "audio/x-wav"},         {".wav", "audio/wav"},
    {".wma", "audio/x-ms-wma"},      {".ra", "audio/vnd.rn-realaudio"},
    {".ra", "audio/x-pn-realaudio"}, {".m4a", "audio/mp4"},
    {".m4a", "audio/x-m4a"},         {".aac", "audio/aac"},
    {".ogg", "audio/ogg"},           {".ogg", "audio/x-vorbis+ogg"},
    {".ogg", "video/x-theora+ogg"},  {".oga", "audio/ogg"},
    {".opus", "audio/x-opus+ogg"},   {".opus", "audio/opus"},
    {".flac", "audio/flac"},         {".flac", "audio/x-flac"},
    {".mka", "audio/x-matroska"},    {".ac3", "audio/ac3"},
    {".ac3", "audio/x-ac3"},         {".mpeg", "video/x-mpeg"},
}};

// Is the extension (dot included, any case) one the desktop knows as audio?
// (".ogg" is audio as well as video.)
inline bool IsAudioExtension(std::string_view extension)
{
    for (const MediaType& entry : MediaTypes) {
        if (entry.type.substr(0, 6) != "audio/" || entry.extension.size() != extension.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < extension.size() && same; ++i) {
            const char c = extension[i];
            same = (c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) == entry.extension[i];
        }
        if (same)
            return true;
    }
    return false;
}

// Does the table name a type for every media extension?
constexpr bool EveryExtensionTyped()
{
    for (std::string_view extension : MediaExtensions) {
        bool found = false;
        for (const MediaType& entry : MediaTypes)
            found = found || entry.extension == extension;
        if (!found)
            return false;
    }
    return true;
}
static_assert(EveryExtensionTyped(), "a media extension without a MIME type");

// Does every entry name a media extension?
constexpr bool OnlyMediaExtensions()
{
    for (const MediaType& entry : MediaTypes) {
        bool found = false;
        for (std::string_view extension : MediaExtensions)
            found = found || entry.extension == extension;
        if (!found)
            return false;
    }
    return true;
}
static_assert(OnlyMediaExtensions(), "a MIME type for an extension the scan does not take");

// The types of the play list files the player loads (".hen" is its own and
// has none): the desktop offers the player for a list another player wrote.
inline constexpr std::array<MediaType, 4> ListTypes = {{
    {".m3u", "audio/x-mpegurl"},
    {".m3u8", "audio/x-mpegurl"},
    {".pls", "audio/x-scpls"},
    {".xspf", "application/xspf+xml"},
}};
