#include "playlist/list_entry.h"

#include "playlist/file_uri.h"

#include <algorithm>

namespace {
bool IsBlank(std::string_view name)
{
    return name.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "C:\x.mpg", "C:/x.mpg": a drive letter of another system.
bool IsDrivePath(std::string_view name)
{
    return name.size() >= 2 && IsLetter(name[0]) && name[1] == ':';
}

// "/C:/x.mpg", "/C|/x.mpg": the same written as a file URI's path.
bool IsDriveUriPath(std::string_view path)
{
    return path.size() >= 3 && path[0] == '/' && IsLetter(path[1])
           && (path[2] == ':' || path[2] == '|') && (path.size() == 3 || path[3] == '/');
}

bool IsNetworkName(std::string_view name)
{
    return name.size() >= 2 && name[0] == '/' && name[1] == '/';
}

bool HoldsLineBreakOrNul(std::string_view name)
{
    // A plain scan: find_first_of searches its set once per byte, and a
    // list of a million lines asks this of every one.
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return c == '\0' || c == '\r' || c == '\n'; });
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

// A relative name taken from the list's folder.
std::string FromFolder(std::string_view name, const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / std::string(name);
    if (!ClimbsUp(path.native()))
        return path.lexically_normal().string();
    // "link/../x" is where the link leads, then up: only the file system
    // knows that place, text cannot. The file's own name stays as written.
    std::error_code error;
    const std::filesystem::path fileName = path.filename();
    if (fileName.empty() || fileName == "." || fileName == "..") {
        std::filesystem::path folderItself = std::filesystem::weakly_canonical(path, error);
        return error ? path.string() : folderItself.string();
    }
    const std::filesystem::path parent =
        std::filesystem::weakly_canonical(path.parent_path(), error);
    return error ? path.string() : (parent / fileName).string();
}

// A local path, absolute or relative, as a list gives it after any decoding.
ItemFate EntryOfPath(std::string_view path, const std::filesystem::path& folder, std::string& entry)
{
    if (HoldsLineBreakOrNul(path))
        return ItemFate::kBadName;
    if (IsNetworkName(path))
        return ItemFate::kUrl;
    if (path[0] == '/') {
        entry = std::string(path);
    } else {
        if (IsDrivePath(path))
            return ItemFate::kWindowsPath;
        entry = FromFolder(path, folder);
    }
    // Taken from the list's folder, a name may grow beyond any path too.
    if (entry.size() > kMaxListLineBytes) {
        entry.clear();
        return ItemFate::kOverLong;
    }
    return ItemFate::kTaken;
}

ItemFate EntryOfFileUri(std::string_view uri, std::string& entry)
{
    FileUriPath local = PathOfFileUri(uri);
    if (local.kind == FileUriKind::kRemote)
        return ItemFate::kUrl;
    if (local.kind == FileUriKind::kBroken)
        return ItemFate::kBadName;
    if (IsDriveUriPath(local.path))
        return ItemFate::kWindowsPath;
    if (IsNetworkName(local.path))
        return ItemFate::kUrl;
    if (local.path.size() > kMaxListLineBytes)
        return ItemFate::kOverLong;
    entry = std::move(local.path);
    return ItemFate::kTaken;
}
} // namespace

ItemFate EntryOfName(std::string_view name, const std::filesystem::path& folder, std::string& entry)
{
    if (name.size() > kMaxListLineBytes)
        return ItemFate::kOverLong;
    // A path cannot hold a NUL; whatever follows one is not part of it.
    name = name.substr(0, name.find('\0'));
    if (IsBlank(name))
        return ItemFate::kBlank;
    if (IsFileUri(name))
        return EntryOfFileUri(name, entry);
    if (StartsWithUrlScheme(name))
        return ItemFate::kUrl;
    return EntryOfPath(name, folder, entry);
}

ItemFate EntryOfLine(std::string_view line, const std::filesystem::path& folder, std::string& entry)
{
    if (line.size() <= kMaxListLineBytes && !line.empty() && line[0] == '#')
        return ItemFate::kComment;
    return EntryOfName(line, folder, entry);
}

ItemFate EntryOfLocation(std::string_view location, const std::filesystem::path& folder,
                         std::string& entry)
{
    const std::size_t first = location.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return ItemFate::kNoLocation;
    location = location.substr(first, location.find_last_not_of(" \t\r\n") - first + 1);
    if (location.size() > kMaxListLineBytes)
        return ItemFate::kOverLong;
    if (IsFileUri(location))
        return EntryOfFileUri(location, entry);
    if (StartsWithUrlScheme(location))
        return ItemFate::kUrl;
    const std::string path = PercentDecoded(location);
    return EntryOfPath(path, folder, entry);
}

void ListEntries::Add(ItemFate fate, std::string_view entry)
{
    tally_.Note(fate);
    if (fate == ItemFate::kTaken)
        list_.Insert(tally_.Taken() - 1, entry);
}
