#pragma once

#include <string>
#include <string_view>
#include <vector>

// Subtitle files beside a media file, named like it: NAME.EXT or
// NAME.LANG.EXT (film.ja.srt) with EXT one of .srt .ass .ssa .vtt .sup, any
// case. Never .idx or .txt: those are the player's own index points and
// titles, not subtitles. Those in one of languages (as UserLanguages gives
// them) first, the engine taking the first; each group in name order, so
// the choice does not depend on the folder's order.
std::vector<std::string> SideSubtitleFiles(const std::string& mediaPath,
                                           std::string_view languages = {});

// The LANG of a side file NAME.LANG.EXT of mediaPath; empty for NAME.EXT.
std::string SideSubtitleLanguage(const std::string& subtitlePath, const std::string& mediaPath);

// The languages the user reads, for the engine's track choice ("slang",
// "alang"): from the locale's language (LC_ALL, else LC_MESSAGES, else
// LANG), as its two-letter code and the three-letter codes films are tagged
// with: "ja_JP.UTF-8" gives "ja,jpn". Empty for "C", "POSIX" or nothing.
std::string UserLanguages(std::string_view locale);

// Is language (as a track or a file name gives it, any case) one of
// languages (as UserLanguages gives them)?
bool IsUserLanguage(std::string_view language, std::string_view languages);

// The locale the user's messages are in, by the variables above.
std::string MessagesLocale();
