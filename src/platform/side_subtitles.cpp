/*
 * Finds subtitle files beside a media file whose names are the media's name, a dot, an optional
 * language part and a known extension, and puts those in the user's languages first. The user's
 * languages come from the locale's language code, widened by a table of three-letter codes, and
 * all matching folds ASCII case only.
 */
#include "platform/side_subtitles.h"

#include "platform/path_split.h"
#include "platform/text_compare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
constexpr std::string_view kSubtitleExtensions[] = {".srt", ".ass", ".ssa", ".vtt", ".sup"};

bool IsSubtitleExtension(std::string_view extension)
{
    return std::any_of(std::begin(kSubtitleExtensions), std::end(kSubtitleExtensions),
                       [&](std::string_view known) { return EqualsIgnoreCase(extension, known); });
}

// A language part of NAME.LANG.EXT: two or three letters, or a tag such as
// "pt-BR" or "zh_Hans".
bool IsLanguagePart(std::string_view part)
{
    // Only letters, hyphens and underscores, two to eight bytes, make a language part, so
    // film.720p.srt has no language part and is not taken.
    if (part.size() < 2 || part.size() > 8)
        return false;
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

// Three-letter codes (bibliographic, then terminological) of the languages
// films are most often tagged with.
struct LanguageCodes {
    std::string_view two;
    std::string_view three;
};
constexpr LanguageCodes kLanguages[] = {
    {"ja", "jpn"},     {"en", "eng"},     {"zh", "chi,zho"}, {"ko", "kor"},     {"de", "ger,deu"},
    {"fr", "fre,fra"}, {"es", "spa"},     {"it", "ita"},     {"pt", "por"},     {"ru", "rus"},
    {"nl", "dut,nld"}, {"sv", "swe"},     {"pl", "pol"},     {"fi", "fin"},     {"da", "dan"},
    {"no", "nor"},     {"cs", "cze,ces"}, {"hu", "hun"},     {"tr", "tur"},     {"ar", "ara"},
    {"th", "tha"},     {"vi", "vie"},     {"id", "ind"},     {"el", "gre,ell"},
};
} // namespace

std::string SideSubtitleLanguage(const std::string& subtitlePath, const std::string& mediaPath)
{
    const std::string name = SplitPath(mediaPath).name;
    const PathParts parts = SplitPath(subtitlePath);
    // NAME.LANG: the name less the media's and the dot.
    if (parts.name.size() <= name.size() + 1 || parts.name.compare(0, name.size(), name) != 0
        || parts.name[name.size()] != '.')
        return {};
    // For media film.mkv and subtitle film.pt-BR.srt this is pt-BR; film.srt fails the length test
    // above and gives empty.
    const std::string language = parts.name.substr(name.size() + 1);
    return IsLanguagePart(language) ? language : std::string();
}

std::vector<std::string> SideSubtitleFiles(const std::string& mediaPath, std::string_view languages)
{
    const PathParts parts = SplitPath(mediaPath);
    const std::string folder = parts.drive + parts.folder;
    std::vector<std::string> found;
    std::error_code error;
    // An empty folder part means the current directory; an error opening or stepping ends the scan
    // with what was found so far.
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= parts.name.size() + 1
            || name.compare(0, parts.name.size(), parts.name) != 0
            || name[parts.name.size()] != '.')
            continue;
        // rest begins with the dot after the name, such as .ja.srt, so a dot is always found and
        // lastDot 0 means NAME.EXT.
        const std::string_view rest = std::string_view(name).substr(parts.name.size());
        const std::size_t lastDot = rest.rfind('.');
        if (!IsSubtitleExtension(rest.substr(lastDot)))
            continue;
        // NAME.EXT, or NAME.LANG.EXT
        if (lastDot != 0 && !IsLanguagePart(rest.substr(1, lastDot - 1)))
            continue;
        std::error_code typeError;
        // Asked last, as it may query the filesystem; a type that cannot be read counts as not a
        // file.
        if (!it->is_regular_file(typeError))
            continue;
        found.push_back(folder + name);
    }
    // Sorting whole paths by bytes first makes stable_partition leave each group in name order,
    // whatever the directory's order.
    std::sort(found.begin(), found.end());
    const auto wanted = [&](const std::string& path) {
        return IsUserLanguage(SideSubtitleLanguage(path, mediaPath), languages);
    };
    // With languages empty nothing is wanted, so the sorted order stands.
    std::stable_partition(found.begin(), found.end(), wanted);
    return found;
}

bool IsUserLanguage(std::string_view language, std::string_view languages)
{
    if (language.empty())
        return false;
    // An empty piece from a doubled comma never matches, as language is not empty here.
    for (std::size_t start = 0; start < languages.size();) {
        std::size_t end = languages.find(',', start);
        if (end == std::string_view::npos)
            end = languages.size();
        if (EqualsIgnoreCase(languages.substr(start, end - start), language))
            return true;
        start = end + 1;
    }
    return false;
}

std::string MessagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return {};
}

std::string UserLanguages(std::string_view locale)
{
    // Only the part before territory, encoding or modifier counts: ja_JP.UTF-8 gives ja.
    const std::size_t end = locale.find_first_of("_.@");
    const std::string_view language = locale.substr(0, end);
    if (language.size() < 2 || language.size() > 3 || language == "C" || language == "POSIX")
        return {};
    std::string code;
    for (const char c : language) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return {};
        code += static_cast<char>(c | 0x20);
    }
    // ja becomes ja,jpn; a code not in the table comes back alone.
    for (const LanguageCodes& known : kLanguages)
        if (known.two == code)
            return code + "," + std::string(known.three);
    return code;
}
