#include "app/command_line.h"

#include <sys/stat.h>

#include <cstring>

#ifndef QUENBY_VERSION
#define QUENBY_VERSION "unknown"
#endif

namespace {
constexpr char kUsage[] =
    "Usage: quenby [FILE|FOLDER|LIST...]\n"
    "Plays the media files named, every media file of the folders named, or the\n"
    "play lists named (.hen, .m3u, .m3u8, .pls, .xspf); with nothing named, the\n"
    "last play list.\n"
    "Arguments that do not all name something that is there are taken as one\n"
    "path joined with blanks.\n"
    "\n"
    "  --help     print this and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Keys besides the bar's: J the next subtitle track (after the last: none),\n"
    "K the next sound track; the LCD shows the track's language and title.\n"
    "\n"
    "Settings, the last play list, bg/ and Index/ are kept beside the program,\n"
    "or in $XDG_CONFIG_HOME/quenby/ (~/.config/quenby/) for an installed program\n"
    "and where that folder cannot be written.\n"
    "\n"
    "Environment:\n"
    "  QUENBY_HOME       the folder to keep settings in instead\n"
    "  QUENBY_MPRIS=0    no media controls on the session bus (MPRIS)\n"
    "  QUENBY_MCI_LOG    a file every media device command is appended to\n"
    "  QUENBY_RENDER     engine, gl or sw: how the picture is drawn\n";

bool Exists(const char* path)
{
    struct stat info;
    return ::stat(path, &info) == 0;
}
} // namespace

int AnswerInfoRequest(int argc, char** argv, std::FILE* out)
{
    if (argc != 2 || Exists(argv[1]))
        return -1;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, out);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fprintf(out, "quenby %s\n", QUENBY_VERSION);
        return 0;
    }
    return -1;
}
