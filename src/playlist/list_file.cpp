#include "playlist/list_file.h"

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/path_split.h"
#include "platform/printable.h"
#include "platform/read_file.h"
#include "platform/text_compare.h"
#include "platform/text_lines.h"
#include "playlist/pls_file.h"
#include "playlist/xspf_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {
enum class ListFormat { kLines, kPls, kXspf };

ListFormat FormatOf(const std::string& path)
{
    const std::string extension = SplitPath(path).extension;
    if (EqualsIgnoreCase(extension, ".pls"))
        return ListFormat::kPls;
    if (EqualsIgnoreCase(extension, ".xspf"))
        return ListFormat::kXspf;
    return ListFormat::kLines;
}

// The player's own lists and .m3u, .m3u8: one name per line. Names are
// bytes, as the file system's are; an .m3u8 is UTF-8 by its name, and so is
// any .m3u that decodes as UTF-8, and either way its bytes are the names'.
void ReadLines(std::string_view text, const std::filesystem::path& folder, ListEntries& entries)
{
    ForEachLine(text, [&](std::string_view line) {
        if (entries.Full()) {
            if (!line.empty())
                entries.CountBeyond();
            return;
        }
        std::string entry;
        const ItemFate fate = EntryOfLine(line, folder, entry);
        entries.Add(fate, entry);
    });
}

// The lines of text, an unended last one too: counted with memchr, as a
// long list has a million of them.
std::size_t CountLines(std::string_view text)
{
    std::size_t lines = 0;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        const void* next = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        ++lines;
        if (!next)
            break;
        at = static_cast<const char*>(next) + 1;
    }
    return lines;
}

// Looked for byte by byte with memchr: a list of a million entries is
// checked at every quit.
bool HoldsLineBreak(std::string_view entry)
{
    return std::memchr(entry.data(), '\n', entry.size()) != nullptr
           || std::memchr(entry.data(), '\r', entry.size()) != nullptr;
}

const char* ItemsOf(ListItemKind kind)
{
    switch (kind) {
    case ListItemKind::kLine: return "lines";
    case ListItemKind::kEntry: return "entries";
    case ListItemKind::kTrack: return "locations";
    }
    return "items";
}
} // namespace

int ReadListFile(const std::string& path, PlayList& list)
{
    ListTally tally;
    return ReadListFile(path, list, tally);
}

int ReadListFile(const std::string& path, PlayList& list, ListTally& tally)
{
    tally = ListTally();
    std::string data;
    if (!ReadRegularFile(path, data, kMaxListFileBytes)) {
        tally.unreadable = true;
        return 0;
    }
    std::string_view text = data;
    const ListFormat format = FormatOf(path);
    // Lists saved by other programs may start with a UTF-8 byte order mark;
    // the XML reader knows it by itself.
    if (format != ListFormat::kXspf && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(path)).parent_path();
    ListEntries entries(list, tally);
    switch (format) {
    case ListFormat::kLines:
        tally.kind = ListItemKind::kLine;
        // About an entry a line, and no more path bytes than the file has.
        list.Reserve(std::min(CountLines(text), static_cast<std::size_t>(kMaxListEntries)),
                     text.size());
        ReadLines(text, folder, entries);
        break;
    case ListFormat::kPls:
        tally.kind = ListItemKind::kEntry;
        ReadPls(text, folder, entries);
        break;
    case ListFormat::kXspf:
        tally.kind = ListItemKind::kTrack;
        ReadXspf(text, path, folder, entries);
        break;
    }

    const int taken = tally.Taken();
    if (taken == 0) {
        qCWarning(lcList, "%s: nothing to play: %s", path.c_str(), DescribeTally(tally).c_str());
        return 0;
    }
    if (tally.beyondLimit > 0)
        qCWarning(lcList, "%s: only its first %d entries are taken", path.c_str(), kMaxListEntries);
    if (tally.Of(ItemFate::kOverLong) > 0)
        qCWarning(lcList, "%s: skipped %s longer than any path (%zu bytes): %d", path.c_str(),
                  ItemsOf(tally.kind), kMaxListLineBytes, tally.Of(ItemFate::kOverLong));
    if (tally.Of(ItemFate::kBadName) > 0)
        qCWarning(lcList, "%s: skipped names holding a NUL or line break: %d", path.c_str(),
                  tally.Of(ItemFate::kBadName));
    return taken;
}

bool WriteListFile(const std::string& path, const PlayList& list)
{
    const int count = list.Count();
    std::size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += list.At(i).size() + 2;
    std::string bytes;
    bytes.reserve(std::min(total, kMaxListFileBytes));
    int written = 0;
    int leftOut = 0;
    for (int i = 0; i < count; ++i) {
        const std::string_view entry = list.At(i);
        if (HoldsLineBreak(entry)) {
            qCWarning(lcList, "%s: an entry holding a line break is not saved: %s", path.c_str(),
                      Printable(entry).c_str());
            continue;
        }
        if (entry.size() > kMaxListLineBytes) {
            qCWarning(lcList, "%s: an entry longer than any path is not saved", path.c_str());
            continue;
        }
        // Once one entry does not fit, none after it is written either: the
        // list read back is the list's beginning, in order.
        if (leftOut > 0 || written == kMaxListEntries
            || bytes.size() + entry.size() + 2 > kMaxListFileBytes) {
            ++leftOut;
            continue;
        }
        bytes += entry;
        bytes += "\r\n";
        ++written;
    }
    if (leftOut > 0)
        qCWarning(lcList, "%s: the list is too long to keep, its last %d entries are not saved",
                  path.c_str(), leftOut);
    return ReplaceFile(path, bytes);
}

bool IsListFileName(const std::string& path)
{
    const std::string extension = SplitPath(path).extension;
    for (const char* list : {".hen", ".m3u", ".m3u8", ".pls", ".xspf"})
        if (EqualsIgnoreCase(extension, list))
            return true;
    return false;
}

bool IsLinesListFileName(const std::string& path)
{
    return IsListFileName(path) && FormatOf(path) == ListFormat::kLines;
}
