#include "playlist/index_files.h"

#include "platform/decimal.h"
#include "platform/path_split.h"
#include "platform/text_compare.h"
#include "platform/text_decode.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <climits>

namespace {
// Limits of one title line. Whatever goes beyond them is left out, never cut
// into something else:
//  - a field of more than 9 digits makes its line ignored, like any other
//    malformed stamp (cutting digits would file the line at a wrong time);
//  - the first 50 stamps of a line are entered, later ones are still read
//    (so the line's text is found and checked) but not entered;
//  - the title text keeps its first 255 bytes as the file holds them
//    (Windows-31J or UTF-8), ending on a whole character;
//  - once 3598 timed lines are in the table, further timed stamps are
//    dropped in file order; a stamp of 0 still names line 0.
constexpr int kMaxStamps = 50;
constexpr int kMaxFieldDigits = 9;
constexpr std::size_t kMaxTitleBytes = 255;

constexpr std::string_view kIndexTimeLine = "[IndexTime]";

// --- title lines -----------------------------------------------------------

struct TitleStamps {
    std::array<std::array<int, 3>, kMaxStamps> fields; // minutes, seconds, ms as written
    int count = 0;                                     // stamps kept, at most kMaxStamps
    int fieldCount = 1; // fields of the line's last stamp; 4 stands for "4 or more"
    std::string_view text;
};

// Where the stamps of a title line begin, or npos when the line has none.
// A bracket with a colon at the fourth byte is "[mm:"; otherwise a colon in
// the first four bytes means a bare stamp "m:", "mm:" or "mmm:".
std::size_t StampStart(std::string_view line)
{
    const auto at = [line](std::size_t i) { return i < line.size() ? line[i] : '\0'; };
    if (at(0) == '[' && at(3) == ':')
        return 1;
    if (at(1) == ':' || at(2) == ':' || at(3) == ':')
        return 0;
    if (at(0) == '[')
        return 1;
    return std::string_view::npos;
}

// Reads the stamps of one title line; false when the line is not a title.
bool ReadStamps(std::string_view line, TitleStamps& out)
{
    std::size_t i = StampStart(line);
    if (i == std::string_view::npos)
        return false;
    out.count = 0;
    std::array<int, 3> fields{};
    int field = 0;
    int digits = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c >= '0' && c <= '9') {
            if (++digits > kMaxFieldDigits)
                return false;
            if (field < 3)
                fields[field] = fields[field] * 10 + (c - '0');
            ++i;
        } else if (c == ':') {
            field = std::min(field + 1, 3);
            digits = 0;
            ++i;
        } else if (c == ']' || c == '=') {
            if (out.count < kMaxStamps)
                out.fields[out.count++] = fields;
            out.fieldCount = field + 1;
            if (c == ']' && i + 1 < line.size() && line[i + 1] == '[') {
                fields = {};
                field = 0;
                digits = 0;
                i += 2;
                continue;
            }
            out.text = line.substr(i + 1);
            return true;
        } else {
            return false; // a blank, a dot, a letter: not a time
        }
    }
    return false; // the stamps never closed
}

int StampMs(const std::array<int, 3>& f, int fieldCount)
{
    long long ms = 0;
    if (fieldCount == 3)
        ms = f[0] * 60000LL + f[1] * 1000LL + f[2];
    else if (fieldCount == 2)
        ms = f[0] * 60000LL + f[1] * 1000LL;
    else if (fieldCount == 1)
        ms = f[0];
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

// The length in bytes of the UTF-8 character starting with lead.
std::size_t Utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The first kMaxTitleBytes bytes of text as the file held it, on a character
// boundary. text is UTF-8; when the file was Windows-31J each character is
// counted with its width there (ASCII and half-width katakana one byte,
// everything else two), so a caption keeps what it kept in the original file.
std::string_view FitTitle(std::string_view text, bool fromWindows31J)
{
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = std::min(Utf8Length(lead), text.size() - i);
        std::size_t width = length;
        if (fromWindows31J) {
            // U+FF61..U+FF9F is EF BD A1..EF BE 9F.
            const bool halfWidthKana = length == 3 && lead == 0xEF
                                       && ((static_cast<unsigned char>(text[i + 1]) == 0xBD
                                            && static_cast<unsigned char>(text[i + 2]) >= 0xA1)
                                           || (static_cast<unsigned char>(text[i + 1]) == 0xBE
                                               && static_cast<unsigned char>(text[i + 2]) <= 0x9F));
            width = (length == 1 || halfWidthKana) ? 1 : 2;
        }
        if (used + width > kMaxTitleBytes)
            break;
        used += width;
        i += length;
    }
    return text.substr(0, i);
}
} // namespace

IndexFileNames IndexFilePaths(const std::string& programFolder, const std::string& mediaPath,
                              long long fileSize, std::string_view extension)
{
    const PathParts parts = SplitPath(mediaPath);
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    IndexFileNames names;
    names.inIndexFolder = folder + "Index/" + parts.name + "(" + std::to_string(fileSize) + ")";
    names.inIndexFolder += extension;
    names.besideMedia = parts.drive + parts.folder + parts.name;
    names.besideMedia += extension;
    return names;
}

void IndexStore::MergeMarks()
{
    marks.clear();
    if (chapterTimes.empty())
        return;
    marks.reserve(pointTimes.size() + chapterTimes.size());
    std::size_t chapter = 0;
    for (std::size_t i = 0; i < pointTimes.size(); ++i) {
        const int ms = ParseDecimal(pointTimes[i]);
        for (; chapter < chapterTimes.size() && chapterTimes[chapter] <= ms; ++chapter)
            marks.push_back({chapterTimes[chapter], -1});
        marks.push_back({ms, static_cast<int>(i)});
    }
    for (; chapter < chapterTimes.size(); ++chapter)
        marks.push_back({chapterTimes[chapter], -1});
}

void ParseIndexPoints(std::string_view bytes, IndexStore& store)
{
    store.pointTimes.clear();
    store.pointTexts.clear();
    store.headerLines.clear();
    bool inPoints = false;
    const std::string_view taken = WholeLinesWithin(bytes, kMaxIndexFileBytes);
    store.readWhole = taken.size() == bytes.size();
    ForEachLine(taken, [&](std::string_view line) {
        if (!inPoints) {
            if (EqualsIgnoreCase(line, kIndexTimeLine))
                inPoints = true;
            else if (store.headerLines.size() < kMaxIndexLines)
                store.headerLines.emplace_back(line);
            else
                store.readWhole = false;
            return;
        }
        // Stray text before a point is stepped over three bytes at a time;
        // only a "[" met on that grid starts the point, and the steps stop at
        // the end of the line.
        if (store.pointTimes.size() == kMaxIndexLines) {
            store.readWhole = false;
            return;
        }
        std::size_t open = 0;
        while (open < line.size() && line[open] != '[')
            open += 3;
        if (open >= line.size())
            return;
        // A hand-edited line without "]" still yields its time.
        const std::size_t close = std::min(line.find(']', open + 1), line.size());
        store.pointTimes.emplace_back(line.substr(open + 1, close - open - 1));
        store.pointTexts.emplace_back(close < line.size() ? line.substr(close + 1) : "");
    });
    store.markedAsOwn = inPoints;
}

std::string SerializeIndexPoints(const IndexStore& store)
{
    const auto pointSize = [&](std::size_t i) {
        return store.pointTimes[i].size() + 4
               + (i < store.pointTexts.size() ? store.pointTexts[i].size() : 0);
    };
    // What fits: the "[IndexTime]" line always, then header lines and points
    // in file order while they stay within the cap.
    std::size_t size = kIndexTimeLine.size() + 2;
    std::size_t headers = 0;
    while (headers < store.headerLines.size()
           && size + store.headerLines[headers].size() + 2 <= kMaxIndexFileBytes)
        size += store.headerLines[headers++].size() + 2;
    std::size_t points = 0;
    while (points < store.pointTimes.size() && size + pointSize(points) <= kMaxIndexFileBytes)
        size += pointSize(points++);

    std::string bytes;
    bytes.reserve(size);
    for (std::size_t i = 0; i < headers; ++i) {
        bytes += store.headerLines[i];
        bytes += "\r\n";
    }
    bytes += kIndexTimeLine;
    bytes += "\r\n";
    for (std::size_t i = 0; i < points; ++i) {
        bytes += '[';
        bytes += store.pointTimes[i];
        bytes += ']';
        if (i < store.pointTexts.size())
            bytes += store.pointTexts[i];
        bytes += "\r\n";
    }
    return bytes;
}

int ParseIndexTitles(std::string_view bytes, int lengthMs, std::array<int, kTitleSlots>& times,
                     std::vector<std::string>& lines)
{
    times.fill(-1);
    times[0] = 0;
    lines.assign(1, std::string());

    // Decided for the file as a whole: one file has one encoding, and a long
    // text tells UTF-8 from Windows-31J far more surely than a short line.
    const std::string_view data = WholeLinesWithin(bytes, kMaxIndexFileBytes);
    const bool fromWindows31J = !IsValidUtf8(data);
    // Lines are split and stamps read on the bytes as they are (line ends and
    // stamps are ASCII, never part of a Windows-31J character); only the
    // text of a line that is entered is decoded, and only as far as a title
    // can reach: every character decodes to a width of at least its bytes,
    // so twice the title's bytes are always enough. A large file is thus
    // not decoded whole at every open.
    const auto titleOf = [&](std::string_view text) {
        if (!fromWindows31J)
            return std::string(FitTitle(text, false));
        const std::string decoded = DecodeWindows31J(text.substr(0, 2 * kMaxTitleBytes + 2));
        return std::string(FitTitle(decoded, true));
    };

    int timed = 0;
    std::string_view lineZero; // the text of the last stamp of 0, if any
    bool hasLineZero = false;
    TitleStamps stamps;
    ForEachLine(data, [&](std::string_view line) {
        if (!ReadStamps(line, stamps))
            return;
        std::string text;
        bool decoded = false;
        for (int k = 0; k < stamps.count; ++k) {
            const int ms = StampMs(stamps.fields[k], stamps.fieldCount);
            if (ms == 0) {
                lineZero = stamps.text;
                hasLineZero = true;
                continue;
            }
            if (timed == kMaxTimedTitles)
                continue;
            if (!decoded) {
                text = titleOf(stamps.text);
                decoded = true;
            }
            // Later times move up; a new time goes before equal ones.
            int slot = timed + 1;
            while (slot > 1 && times[slot - 1] >= ms) {
                times[slot] = times[slot - 1];
                --slot;
            }
            times[slot] = ms;
            lines.emplace(lines.begin() + slot, text);
            ++timed;
        }
    });
    if (hasLineZero)
        lines[0] = titleOf(lineZero);
    times[timed + 1] = lengthMs;
    return static_cast<int>(lines.size());
}
