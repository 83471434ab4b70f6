/*
 * Answers a lone "--help" or "--version" argument by printing the usage text or the version to the
 * given stream and returning 0. Every other argument list returns -1, so the caller goes on to
 * play. The check for an existing path comes first, so a file named "--help" in the current folder
 * is played rather than answered. The version is whatever the build defines, else the text below.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <cstring>

#ifndef QUENBY_VERSION
// Printed by "--version" when the build sets no version.
#define QUENBY_VERSION "unknown"
#endif

namespace {
// Printed whole by "--help".
constexpr char kUsage[] =
    "Usage: quenby [FILE|FOLDER|LIST...]\n"
    "Plays the media files named, in the order named, every media file of the\n"
    "folders named, or the play lists named (.hen, .m3u, .m3u8, .pls, .xspf);\n"
    "with nothing named, the last play list. What names nothing is said and\n"
    "passed over; with nothing there at all, the last play list plays.\n"
    "Arguments that name nothing on their own but one path when joined with\n"
    "blanks are taken as that path.\n"
    "\n"
    "  --help     print this and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Keys besides the bar's: J the next subtitle track (after the last: none),\n"
    "K the next sound track; the LCD shows the track's language and title.\n"
    "O and P play slower and faster (0.5 to 2.0 times, the pitch kept), I at the\n"
    "normal speed; Y and U move the subtitles 0.1 s earlier and later, with\n"
    "Shift to the line before or after; E and R move the sound likewise.\n"
    "Shift+. and Shift+, step through the index points and the file's chapters.\n"
    "\n"
    "Settings, the last play list, bg/ and Index/ are kept beside the program,\n"
    "or in $XDG_CONFIG_HOME/quenby/ (~/.config/quenby/) for an installed program\n"
    "and where that folder cannot be written.\n"
    "\n"
    "Environment:\n"
    "  QUENBY_HOME         the folder to keep settings in instead (made when it\n"
    "                      is not there)\n"
    "  QUENBY_MPRIS=0      no media controls on the session bus (MPRIS)\n"
    "  QUENBY_RENDER       engine, gl or sw: how the picture is drawn\n"
    "  QUENBY_MCI_LOG      a file every media device command is appended to\n"
    "  QUENBY_ENGINE_LOG   a file for the engine's own log\n"
    "  QUENBY_TICK_STATS   a file the longest gap between two ticks is written to\n"
    "                      at quit\n"
    "  QUENBY_FRAME_STATS  a file the dropped-frame counts are written to as a\n"
    "                      file closes and at quit\n";

bool Exists(const char* path)
{
    // Only whether stat succeeds matters: a file, a folder or anything else of that name counts.
    struct stat info;
    return ::stat(path, &info) == 0;
}
} // namespace

int AnswerInfoRequest(int argc, char** argv, std::FILE* out)
{
    // No argument, two or more, or one naming something on disk is never a request: for example,
    // argc of 3 returns -1 at once.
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
    // Any other lone argument that names nothing, such as "--foo", is not answered here and is
    // left to the caller like a path.
    return -1;
}
