#include "playlist/cover_art.h"

#include "platform/log.h"
#include "platform/program_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {
// FNV-1a, 64 bits: a name per picture, not a safeguard against anyone.
std::uint64_t ContentHash(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The extension the picture's own first bytes call for.
const char* Extension(std::string_view picture)
{
    if (picture.substr(0, 8) == "\x89PNG\r\n\x1A\n")
        return ".png";
    if (picture.substr(0, 3) == "GIF")
        return ".gif";
    return ".jpg";
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Writes bytes as path: to a new file of our own first (never one someone
// put there, never through a link), then renamed over the name, which
// replaces whatever stood there itself and never what it leads to.
bool WriteOwnFile(const std::string& path, std::string_view bytes)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes);
    const int saved = errno;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = written ? errno : saved;
        ::unlink(temporary.c_str());
        errno = reason;
        return false;
    }
    return true;
}

// Our own picture, as written before: a regular file (not a link) of its size.
bool WrittenBefore(const std::string& path, std::size_t size)
{
    struct stat facts {};
    return ::lstat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode)
           && static_cast<std::size_t>(facts.st_size) == size;
}

// Keeps the cache within its bounds: the pictures written longest ago go
// first; kept is the one just written.
void TrimCache(const std::string& folder, const std::string& kept)
{
    struct Cover {
        std::string path;
        std::filesystem::file_time_type written;
        std::uintmax_t size;
    };
    std::vector<Cover> covers;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.rfind("cover-", 0) != 0 || !it->is_regular_file(typeError) || it->is_symlink())
            continue;
        covers.push_back(
            {it->path().string(), it->last_write_time(typeError), it->file_size(typeError)});
    }
    std::sort(covers.begin(), covers.end(),
              [](const Cover& a, const Cover& b) { return a.written > b.written; });
    std::uintmax_t total = 0;
    std::size_t count = 0;
    for (const Cover& cover : covers) {
        total += cover.size;
        ++count;
        if (cover.path != kept && (count > kCoverArtKept || total > kCoverArtCacheBytes))
            std::filesystem::remove(cover.path, error);
    }
}
} // namespace

std::string KeepCoverArt(std::string_view picture)
{
    if (picture.empty())
        return {};
    const std::string folder = CacheFolder();
    char name[40];
    std::snprintf(name, sizeof name, "cover-%016llx",
                  static_cast<unsigned long long>(ContentHash(picture)));
    std::string path = folder + name + Extension(picture);
    if (picture.size() > kCoverArtBytes) {
        qCWarning(lcFiles, "the cover art of %zu bytes is not kept (%s): over %zu bytes",
                  picture.size(), path.c_str(), kCoverArtBytes);
        return {};
    }
    if (WrittenBefore(path, picture.size()))
        return path;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!WriteOwnFile(path, picture)) {
        qCWarning(lcFiles, "cannot write the cover art %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    TrimCache(folder, path);
    return path;
}
