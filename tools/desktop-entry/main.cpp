// Writes the desktop entry, with the MIME types of every media extension
// and list file the player takes, so the entry follows the tables instead
// of a copy of them.
//   desktop-entry OUTFILE
#include "playlist/media_types.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop-entry OUTFILE\n");
        return 2;
    }
    std::string types;
    std::set<std::string_view> seen;
    const auto add = [&](const MediaType& entry) {
        if (seen.insert(entry.type).second) {
            types += entry.type;
            types += ';';
        }
    };
    for (const MediaType& entry : MediaTypes)
        add(entry);
    for (const MediaType& entry : ListTypes)
        add(entry);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quenby\n"
           "Name[ja]=クエンビー\n"
           "GenericName=Media Player\n"
           "GenericName[ja]=メディアプレーヤー\n"
           "Comment=Play films and music from a skinned control bar\n"
           "Comment[ja]=スキンのコントロールバーで動画と音楽を再生します\n"
           "Icon=quenby\n"
           "Exec=quenby %F\n"
           "TryExec=quenby\n"
           "Terminal=false\n"
           "StartupNotify=false\n"
           "Categories=AudioVideo;Player;Video;Audio;\n"
           "Keywords=video;movie;music;player;mpeg;動画;音楽;プレーヤー;\n"
           "MimeType="
        << types << "\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "desktop-entry: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
