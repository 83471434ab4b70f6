#include "playlist/list_file.h"

#include "platform/atomic_file.h"
#include "platform/path_split.h"
#include "platform/text_lines.h"
#include "platform/text_compare.h"

#include <cstddef>
#include <string_view>

namespace {
// A list file is text of paths; anything beyond this is not a list we wrote,
// and reading it whole could exhaust memory.
constexpr std::size_t kMaxListFileBytes = std::size_t{64} << 20;

// An absolute local path. "//server/share" names a network share, which the
// player cannot open as a file name.
bool IsListEntry(std::string_view line)
{
    return !line.empty() && line[0] == '/' && (line.size() < 2 || line[1] != '/');
}
} // namespace

int ReadListFile(const std::string& path, PlayList& list)
{
    std::string data;
    // One byte beyond the cap tells a cut-off file from one of exactly the cap.
    if (!ReadWholeFile(path, data, kMaxListFileBytes + 1))
        return 0;
    int taken = 0;
    ForEachLine(WholeLinesWithin(data, kMaxListFileBytes), [&](std::string_view line) {
        // A path cannot hold a NUL; whatever follows one is not part of it.
        line = line.substr(0, line.find('\0'));
        if (IsListEntry(line)) {
            list.Insert(taken, std::string(line));
            ++taken;
        }
    });
    return taken;
}

bool WriteListFile(const std::string& path, const PlayList& list)
{
    std::size_t size = 0;
    for (const std::string& entry : list.Entries())
        size += entry.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& entry : list.Entries()) {
        bytes += entry;
        bytes += "\r\n";
    }
    return ReplaceFile(path, bytes);
}

bool IsListFileName(const std::string& path)
{
    const std::string extension = SplitPath(path).extension;
    return EqualsIgnoreCase(extension, ".hen") || EqualsIgnoreCase(extension, ".m3u");
}
