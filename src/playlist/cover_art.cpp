#include "playlist/cover_art.h"

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/program_folder.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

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

    std::error_code error;
    if (std::filesystem::file_size(path, error) == picture.size() && !error)
        return path; // written before
    std::filesystem::create_directories(folder, error);
    if (!ReplaceFile(path, picture)) {
        qCWarning(lcFiles, "cannot write the cover art %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    return path;
}
