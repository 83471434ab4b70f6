/*
 * Decides whether a side subtitle file may go to the engine: it is opened without blocking, must
 * be a regular file within the size cap for its kind, and a text file is read through to check
 * each line's length. LoadableSubtitles drops the files that fail, keeping the rest in order, and
 * logs each path and fault pair only the first time, through a process-wide set.
 */
#include "platform/subtitle_check.h"

#include "platform/log.h"
#include "platform/path_split.h"
#include "platform/text_compare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <set>

namespace {
bool IsPictureSubtitle(const std::string& path)
{
    return EqualsIgnoreCase(SplitPath(path).extension, ".sup");
}

// Closes the descriptor it holds.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
} // namespace

std::optional<std::string> SubtitleFault(const std::string& path, const SubtitleCaps& caps)
{
    // Without blocking: a FIFO under a subtitle's name never holds the open.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0)
        return std::string("cannot be read: ") + std::strerror(errno);
    struct stat facts {};
    // Checked on the open descriptor, so the type and size judged belong to the file that is then
    // read.
    if (::fstat(file.fd, &facts) != 0 || !S_ISREG(facts.st_mode))
        return std::string("not a file");
    const auto size = static_cast<unsigned long long>(facts.st_size);
    if (IsPictureSubtitle(path))
        return size > caps.pictureBytes ? std::optional<std::string>("too big") : std::nullopt;
    if (size > caps.textBytes)
        return std::string("too big");
    // Only the running length of the current line carries from piece to piece, so a line split
    // across two reads is counted whole.
    std::array<char, 64 * 1024> piece{};
    std::size_t line = 0; // bytes of the line so far
    std::size_t total = 0;
    for (;;) {
        const ssize_t got = ::read(file.fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::string("cannot be read: ") + std::strerror(errno);
        if (got == 0)
            return std::nullopt;
        total += static_cast<std::size_t>(got);
        // A file grown since it was looked at is judged by what it is now.
        if (total > caps.textBytes)
            return std::string("too big");
        const char* at = piece.data();
        const char* const end = at + got;
        while (at < end) {
            const char* newline = static_cast<const char*>(std::memchr(at, '\n', end - at));
            // Counts the bytes before the newline, or the rest of the piece when there is none; a
            // CR before the newline counts too. With the default 64 KiB cap, a 70000-byte line
            // fails as soon as the count passes 65536.
            line += static_cast<std::size_t>((newline ? newline : end) - at);
            if (line > caps.lineBytes)
                return std::string("a line too long");
            if (!newline)
                break;
            line = 0;
            at = newline + 1;
        }
    }
}

namespace {
// Said once per file, not at every open of the film (repeat plays it again).
bool FirstTold(const std::string& path, const std::string& fault)
{
    // Shared by every caller under the mutex; at 1000 entries the set is emptied, after which old
    // faults may be logged again.
    static std::mutex mutex;
    static std::set<std::string> told;
    constexpr std::size_t kKept = 1000;
    const std::lock_guard<std::mutex> lock(mutex);
    if (told.size() >= kKept)
        told.clear();
    return told.insert(path + '\n' + fault).second;
}
} // namespace

std::vector<std::string> LoadableSubtitles(std::vector<std::string> files, const SubtitleCaps& caps)
{
    files.erase(
        std::remove_if(files.begin(), files.end(),
                       [&](const std::string& path) {
                           const std::optional<std::string> fault = SubtitleFault(path, caps);
                           if (fault && FirstTold(path, *fault))
                               qCWarning(lcDevice).noquote()
                                   << "subtitles not loaded:" << QString::fromStdString(path) << "-"
                                   << QString::fromStdString(*fault);
                           return fault.has_value();
                       }),
        files.end());
    return files;
}
