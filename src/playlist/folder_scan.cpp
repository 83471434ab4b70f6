#include "playlist/folder_scan.h"

#include "platform/path_split.h"
#include "platform/text_compare.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {
enum class EntryKind { Gone, Folder, File, Other };

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Folders already read, by device and inode: symbolic links may lead back
// into the tree (or to one folder twice), and each folder is read only once.
using ScannedFolders = std::set<std::pair<dev_t, ino_t>>;

bool IsSkippedName(const char* name)
{
    // The one-byte name 0xA5 is left out of scans.
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0
           || std::strcmp(name, "\xA5") == 0;
}

// What the entry is once symbolic links are followed; Gone for a broken link
// or an entry that vanished while the folder was read.
EntryKind KindOf(int folderFd, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_DIR: return EntryKind::Folder;
    case DT_REG: return EntryKind::File;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return EntryKind::Other;
    }
    struct stat info;
    if (fstatat(folderFd, entry.d_name, &info, 0) != 0)
        return EntryKind::Gone;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

// "F/" for folder F, without doubling a "/" the folder already ends in.
std::string PrefixOf(const std::string& folder)
{
    std::size_t end = folder.size();
    while (end > 0 && folder[end - 1] == '/')
        --end;
    return folder.substr(0, end) + '/';
}

// Reads folder in one pass: media files go to media, subfolders to the back
// of queue. Returns the number of entries found (files of any kind and
// folders); 0 when the folder cannot be read or was read before.
int ScanFolder(const std::string& folder, ScanQueue& queue, ScannedFolders& scanned,
               std::vector<std::string>& media)
{
    const DirHandle dir(opendir(folder.c_str()));
    if (!dir)
        return 0;
    const int fd = dirfd(dir.get());
    struct stat info;
    if (fstat(fd, &info) != 0 || !scanned.emplace(info.st_dev, info.st_ino).second)
        return 0;

    const std::string prefix = PrefixOf(folder);
    int found = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (IsSkippedName(entry->d_name))
            continue;
        const EntryKind kind = KindOf(fd, *entry);
        if (kind == EntryKind::Gone)
            continue;
        ++found;
        if (kind == EntryKind::Folder)
            queue.push_back(prefix + entry->d_name);
        else if (kind == EntryKind::File && HasMediaExtension(entry->d_name))
            media.push_back(prefix + entry->d_name);
    }
    return found;
}
} // namespace

bool HasMediaExtension(const std::string& path)
{
    const std::string extension = SplitPath(path).extension;
    for (std::string_view media : MediaExtensions) {
        if (EqualsIgnoreCase(extension, media))
            return true;
    }
    return false;
}

namespace {
// The walk of ScanItem: media files of the tree in the order it finds them.
// Returns the number of entries found (files of any kind and folders).
int WalkTree(const std::string& path, std::vector<std::string>& media)
{
    ScanQueue queue{path};
    ScannedFolders scanned;
    int found = 0;
    while (!queue.empty()) {
        const std::string folder = std::move(queue.front());
        queue.pop_front();
        found += ScanFolder(folder, queue, scanned, media);
    }
    return found;
}
} // namespace

int ScanItem(const std::string& path, PlayList& list)
{
    std::vector<std::string> media;
    if (WalkTree(path, media) == 0) {
        // A single file, an empty folder or a name that is not there: the
        // item stands for itself.
        if (!HasMediaExtension(path))
            return 0;
        list.AddSorted(path);
        return 1;
    }
    const int added = static_cast<int>(media.size());
    // One sort for the whole tree; adding file by file would shift the list
    // once per file.
    list.AddSortedMany(std::move(media));
    return added;
}

std::vector<std::string> FindMediaFiles(const std::string& path)
{
    std::vector<std::string> media;
    if (WalkTree(path, media) == 0 && HasMediaExtension(path))
        media.push_back(path);
    return media;
}
