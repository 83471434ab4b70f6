#include "playlist/list_file.h"

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/path_split.h"
#include "platform/printable.h"
#include "platform/read_file.h"
#include "platform/text_compare.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {
// Names the player cannot open as a local file: "//server/share", URLs
// ("http://...", "file://..."), drive letters of another system ("C:\...").
bool IsForeignName(std::string_view line)
{
    if (line.size() >= 2 && line[0] == '/' && line[1] == '/')
        return true;
    if (line.find("://") != std::string_view::npos)
        return true;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return line.size() >= 2 && letter(line[0]) && line[1] == ':';
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Whether a path holds the part "..", read on its text: cheaper than
// taking the path apart, which a list of many lines would pay per line.
bool ClimbsUp(std::string_view path)
{
    for (std::size_t at = path.find(".."); at != std::string_view::npos;
         at = path.find("..", at + 1)) {
        const bool starts = at == 0 || path[at - 1] == '/';
        const bool ends = at + 2 == path.size() || path[at + 2] == '/';
        if (starts && ends)
            return true;
    }
    return false;
}

// The entry a line of the list at folder names; empty when it names none.
std::string EntryOf(std::string_view line, const std::filesystem::path& folder)
{
    // A path cannot hold a NUL; whatever follows one is not part of it.
    line = line.substr(0, line.find('\0'));
    if (IsBlank(line) || line[0] == '#' || IsForeignName(line))
        return {};
    if (line[0] == '/')
        return std::string(line);
    const std::filesystem::path path = folder / std::string(line);
    if (!ClimbsUp(path.native()))
        return path.lexically_normal().string();
    // "link/../x" is where the link leads, then up: only the file system
    // knows that place, text cannot. The file's own name stays as written.
    std::error_code error;
    const std::filesystem::path name = path.filename();
    if (name.empty() || name == "." || name == "..") {
        std::filesystem::path folderItself = std::filesystem::weakly_canonical(path, error);
        return error ? path.string() : folderItself.string();
    }
    const std::filesystem::path parent =
        std::filesystem::weakly_canonical(path.parent_path(), error);
    return error ? path.string() : (parent / name).string();
}
} // namespace

int ReadListFile(const std::string& path, PlayList& list)
{
    std::string data;
    if (!ReadRegularFile(path, data, kMaxListFileBytes))
        return 0;
    std::string_view text = data;
    // Lists saved by other programs may start with a UTF-8 byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(path)).parent_path();
    int taken = 0;
    int overLong = 0;
    std::size_t rest = std::string_view::npos; // where the lines beyond the limit start
    ForEachLine(text, [&](std::string_view line) {
        if (taken == kMaxListEntries) {
            if (rest == std::string_view::npos)
                rest = static_cast<std::size_t>(line.data() - text.data());
            return;
        }
        if (line.size() > kMaxListLineBytes) {
            ++overLong;
            return;
        }
        std::string entry = EntryOf(line, folder);
        if (entry.empty())
            return;
        // Taken from the list's folder, a line may grow beyond any path too.
        if (entry.size() > kMaxListLineBytes) {
            ++overLong;
            return;
        }
        list.Insert(taken, std::move(entry));
        ++taken;
    });
    if (rest != std::string_view::npos
        && text.find_first_not_of("\r\n", rest) != std::string_view::npos)
        qCWarning(lcList, "%s: only its first %d entries are taken", path.c_str(), kMaxListEntries);
    if (overLong > 0)
        qCWarning(lcList, "%s: skipped lines longer than any path (%zu bytes): %d", path.c_str(),
                  kMaxListLineBytes, overLong);
    return taken;
}

bool WriteListFile(const std::string& path, const PlayList& list)
{
    std::size_t total = 0;
    for (const std::string& entry : list.Entries())
        total += entry.size() + 2;
    std::string bytes;
    bytes.reserve(std::min(total, kMaxListFileBytes));
    int written = 0;
    int leftOut = 0;
    for (const std::string& entry : list.Entries()) {
        if (entry.find_first_of("\r\n") != std::string::npos) {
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
    return EqualsIgnoreCase(extension, ".hen") || EqualsIgnoreCase(extension, ".m3u");
}
