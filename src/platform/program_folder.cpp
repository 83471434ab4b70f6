#include "platform/program_folder.h"

#include "platform/log.h"

#include <QString>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {
std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "./";
    return WithSlash(exe.parent_path().string());
}

// PREFIX/share/quenby/ for a program in PREFIX/bin/, when that is a folder.
std::string InstalledDataFolder(const std::string& executableFolder)
{
    const std::filesystem::path bin = std::filesystem::path(executableFolder).parent_path();
    if (bin.filename() != "bin")
        return {};
    const std::string shared = (bin.parent_path() / "share" / "quenby").string();
    return IsFolder(shared) ? WithSlash(shared) : std::string();
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

std::string ConfigFolder()
{
    // Relative values of XDG_CONFIG_HOME are invalid and ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.config";
    std::string folder = WithSlash(base) + "quenby/";
    std::error_code error;
    std::filesystem::create_directories(folder, error); // a failure shows when saving
    return folder;
}

// A QUENBY_HOME that could not be made, said once per value.
void SayHomeNotMade(const std::string& home, const std::string& reason, const std::string& used)
{
    static std::mutex guard;
    static std::string said;
    const std::lock_guard<std::mutex> lock(guard);
    if (said == home)
        return;
    said = home;
    qCWarning(lcFiles).noquote() << "cannot make the folder QUENBY_HOME names,"
                                 << QString::fromStdString(home) + ":"
                                 << QString::fromStdString(reason) << "- using"
                                 << QString::fromStdString(used);
}
} // namespace

std::string ProgramFolder()
{
    const char* home = std::getenv("QUENBY_HOME");
    if (home && *home) {
        // A folder named that is not there yet is made, as the
        // configuration folder is.
        std::error_code error;
        if (!IsFolder(home))
            std::filesystem::create_directories(home, error);
        if (!IsFolder(home)) {
            std::string used = ConfigFolder();
            SayHomeNotMade(home, error ? error.message() : "not a folder", used);
            return used;
        }
        const std::string folder = WithSlash(home);
        return ::access(folder.c_str(), W_OK) == 0 ? folder : ConfigFolder();
    }
    // An installed program keeps each user's settings in the user's own
    // folder, even where the prefix happens to be writable.
    std::string folder = ExecutableFolder();
    if (!InstalledDataFolder(folder).empty() || ::access(folder.c_str(), W_OK) != 0)
        return ConfigFolder();
    return folder;
}

std::string ChosenProgramFolder()
{
    const char* home = std::getenv("QUENBY_HOME");
    if (home && *home)
        return IsFolder(home) ? WithSlash(home) : std::string();
    std::string folder = ExecutableFolder();
    return InstalledDataFolder(folder).empty() ? folder : std::string();
}

std::string FallbackFolder() { return ConfigFolder(); }

std::string CacheFolder()
{
    // Relative values of XDG_CACHE_HOME are invalid and ignored.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.cache";
    return WithSlash(base) + "quenby/";
}

std::string SharedDataFolder()
{
    // The program does not move while it runs.
    static const std::string folder = InstalledDataFolder(ExecutableFolder());
    return folder;
}
