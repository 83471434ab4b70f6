/*
 * Reads and looks at the player's files without ever blocking on what stands under a file's name.
 * ReadRegularFile opens without blocking, checks the type and size on the open descriptor, then
 * reads up to one byte past the cap to catch a file that grew. ProbeFile sorts a path with lstat,
 * open, fstat and a one-byte pread. Both stay quiet on a missing path and give any other reason,
 * through Refuse or the reason pointer.
 */
#include "platform/read_file.h"

#include "platform/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
void Refuse(const std::string& path, const char* reason)
{
    qCWarning(lcFiles, "not reading %s: %s", path.c_str(), reason);
}
} // namespace

bool ReadRegularFile(const std::string& path, std::string& out, std::size_t cap)
{
    out.clear();
    // O_NONBLOCK keeps a FIFO from holding the open; checking the open descriptor, not the path,
    // means the file read is the file checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Refuse(path, std::strerror(errno));
        return false;
    }
    struct stat info {};
    const char* refusal = nullptr;
    if (::fstat(fd, &info) != 0)
        refusal = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        refusal = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > cap)
        refusal = "larger than any such file the player reads";
    if (refusal) {
        ::close(fd);
        Refuse(path, refusal);
        return false;
    }

    // The size is only a hint: the file may grow while it is read, and some
    // files report none. One byte beyond the cap tells a file that grew.
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    bool ok = true;
    // With cap 100, reading stops once out holds 101 bytes: want never goes beyond cap + 1 less
    // what is held, so out never passes cap + 1.
    while (ok && out.size() <= cap) {
        std::size_t want = cap + 1 - out.size();
        if (want > sizeof buffer)
            want = sizeof buffer;
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            refusal = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (ok && out.size() > cap) {
        refusal = "larger than any such file the player reads";
        ok = false;
    }
    if (!ok) {
        out.clear();
        // Gives back the room reserved from the reported size.
        out.shrink_to_fit();
        Refuse(path, refusal);
    }
    return ok;
}

FileState ProbeFile(const std::string& path, std::string* reason)
{
    const auto unreadable = [reason](const char* why) {
        if (reason)
            *reason = why;
        return FileState::kUnreadable;
    };
    struct stat link {};
    // lstat looks at the name itself, so a link that leads nowhere is told apart from a missing
    // name below.
    if (::lstat(path.c_str(), &link) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileState::kMissing
                                                   : unreadable(std::strerror(errno));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT && S_ISLNK(link.st_mode))
            return unreadable("a link that leads to no file");
        return unreadable(std::strerror(errno));
    }
    struct stat info {};
    FileState state = FileState::kReadable;
    char byte = 0;
    if (::fstat(fd, &info) != 0)
        state = unreadable(std::strerror(errno));
    else if (!S_ISREG(info.st_mode))
        state = FileState::kNotAFile;
    else if (::pread(fd, &byte, 1, 0) < 0)
        state = unreadable(std::strerror(errno));
    ::close(fd);
    return state;
}
