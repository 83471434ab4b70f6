#include "platform/atomic_file.h"

#include "platform/log.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a new file beside path that nobody else has; the umask applies.
int CreateTemporary(const std::string& path, std::string& tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The process id in a name ending ".tmp<pid>_<n>"; 0 when it has no such end.
pid_t WriterOf(std::string_view name)
{
    const std::size_t mark = name.rfind(".tmp");
    if (mark == std::string_view::npos)
        return 0;
    std::string_view rest = name.substr(mark + 4);
    const std::size_t underscore = rest.find('_');
    if (underscore == 0 || underscore == std::string_view::npos || underscore + 1 == rest.size())
        return 0;
    long long pid = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (i == underscore)
            continue;
        if (c < '0' || c > '9')
            return 0;
        if (i < underscore && (pid = pid * 10 + (c - '0')) > 0x3fffffff)
            return 0;
    }
    return static_cast<pid_t>(pid);
}

// The rename is the folder's change: flushed, so that a power cut after a
// save returns does not bring back the old file. A folder that cannot be
// flushed (some file systems refuse) leaves the save as it is.
void SyncFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

const char* KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}
} // namespace

bool ReplaceFile(const std::string& linkOrPath, std::string_view bytes)
{
    // A link stays a link: the file it leads to is the one replaced, with
    // its temporary beside it, in the folder the rename happens in.
    std::string path = linkOrPath;
    struct stat link {};
    if (::lstat(linkOrPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* target = ::realpath(linkOrPath.c_str(), nullptr);
        if (!target)
            return false; // a link that leads nowhere: errno says why
        path = target;
        std::free(target);
    }
    // Only a regular file is ever replaced: the rename would put a file in
    // place of a FIFO, a device or a socket, and a device written through
    // would take the bytes as its own.
    struct stat there {};
    if (::stat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
        if (path == linkOrPath)
            qCWarning(lcFiles, "not replacing %s: it is %s, not a regular file", path.c_str(),
                      KindOf(there.st_mode));
        else
            qCWarning(lcFiles, "not writing through the link %s: it leads to %s, which is %s",
                      linkOrPath.c_str(), path.c_str(), KindOf(there.st_mode));
        errno = EPERM;
        return false;
    }
    std::string tempPath;
    const int fd = CreateTemporary(path, tempPath);
    if (fd < 0)
        return false;

    bool ok = true;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tempPath.c_str(), path.c_str()) == 0;
    if (ok)
        SyncFolderOf(path);
    if (!ok) {
        // errno tells the caller why; removing the temporary file must not
        // change it.
        const int reason = errno;
        ::unlink(tempPath.c_str());
        errno = reason;
    }
    return ok;
}

int RemoveStaleTemporaries(const std::string& folder, std::string_view prefix)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix)
            continue;
        const pid_t writer = WriterOf(name);
        // A writer that still runs may be another player saving right now.
        if (writer <= 0 || ::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = base + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            qCDebug(lcFiles, "removed %s, left by an interrupted save", path.c_str());
        } else {
            qCWarning(lcFiles, "cannot remove %s, left by an interrupted save: %s", path.c_str(),
                      std::strerror(errno));
        }
    }
    ::closedir(dir);
    return removed;
}
