// Whatever stands under the name of a file the player reads - a FIFO, a
// folder, a device, a file far beyond any real one - is passed over at once
// as if it were missing, and the built-in default takes its place. A FIFO
// read with a blocking open would hold the test (and the bar) for good.
#include "app/settings.h"
#include "platform/key_state.h"
#include "platform/read_file.h"
#include "platform/wave_out.h"
#include "playback/index_points.h"
#include "playback/media_device.h"
#include "playlist/index_files.h"
#include "playlist/list_file.h"
#include "playlist/media_tags.h"
#include "skin/skin_image.h"
#include "skin/skin_sheets.h"
#include "support/recording_port.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {
namespace fs = std::filesystem;

enum class Kind { kFifo, kFolder, kDevice, kOverCap };
constexpr Kind kKinds[] = {Kind::kFifo, Kind::kFolder, Kind::kDevice, Kind::kOverCap};

const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::kFifo: return "FIFO";
    case Kind::kFolder: return "folder";
    case Kind::kDevice: return "device";
    case Kind::kOverCap: return "over the cap";
    }
    return "";
}

// Puts a special file of kind at path; an over-cap file is sparse, one byte
// beyond cap.
void Place(const std::string& path, Kind kind, std::size_t cap)
{
    fs::create_directories(fs::path(path).parent_path());
    switch (kind) {
    case Kind::kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; break;
    case Kind::kFolder: fs::create_directory(path); break;
    case Kind::kDevice: fs::create_symlink("/dev/zero", path); break;
    case Kind::kOverCap:
        std::ofstream(path, std::ios::binary) << "[IndexTime]\r\n";
        fs::resize_file(path, cap + 1);
        break;
    }
}

struct Ground {
    QTemporaryDir dir;
    std::string program = dir.path().toStdString() + "/program/";
    std::string media = dir.path().toStdString() + "/media/";
    PlayerState state;
    KeyState keys;
    RecordingPort port;
    MediaDevice device{state, port};
    IndexStore store;

    Ground()
    {
        fs::create_directories(program);
        fs::create_directories(media);
        state.media.currentPath = media + "clip.mpg";
        state.media.fileSize = 1000;
        state.media.lengthMs = 10000;
        port.replies["status movie time format"] = "milliseconds";
    }
};

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    ReadRegularFile(path, bytes, 1 << 20);
    return bytes;
}

struct PlaceCase {
    const char* name;
    std::string (*where)(const Ground&); // the path the special file goes to
    std::size_t cap;
    // True when the reader went on with the built-in default.
    std::function<bool(Ground&)> readsDefault;
};

const PlaceCase kPlaces[] = {
    {"settings", [](const Ground& g) { return g.program + "QB01.CFG"; }, 4u << 20,
     [](Ground& g) { return !LoadSettings(g.state, g.keys, g.program, 1280, 1024); }},
    {"settings template", [](const Ground& g) { return g.program + "QB01.sys"; }, 64u << 10,
     [](Ground& g) {
         // The built-in keys are written, as into a folder without a template.
         Ground clean;
         return SaveSettings(g.state, g.keys, g.program)
                && SaveSettings(clean.state, clean.keys, clean.program)
                && ReadAll(g.program + "QB01.CFG") == ReadAll(clean.program + "QB01.CFG");
     }},
    {"last play list", [](const Ground& g) { return g.program + "QB01.hen"; }, kMaxListFileBytes,
     [](Ground& g) {
         PlayList list;
         return ReadListFile(g.program + "QB01.hen", list) == 0 && list.Empty();
     }},
    {"volume", [](const Ground& g) { return g.program + kVolumeFileName; }, 64,
     [](Ground& g) {
         WaveOut waveOut;
         const auto before = waveOut.GetVolume();
         RestoreVolume(waveOut, g.program);
         return waveOut.GetVolume() == before;
     }},
    {"index points, Index folder",
     [](const Ground& g) { return g.program + "Index/clip(1000).idx"; }, kMaxIndexFileBytes,
     [](Ground& g) {
         g.store.pointTimes = {"7"};
         LoadIndex(g.state, g.device, g.store, g.program);
         return g.store.pointTimes.empty() && g.store.headerLines.empty();
     }},
    {"index points, beside", [](const Ground& g) { return g.media + "clip.idx"; },
     kMaxIndexFileBytes,
     [](Ground& g) {
         g.store.pointTimes = {"7"};
         LoadIndex(g.state, g.device, g.store, g.program);
         return g.store.pointTimes.empty() && g.store.headerLines.empty();
     }},
    {"index titles, Index folder",
     [](const Ground& g) { return g.program + "Index/clip(1000).txt"; }, kMaxIndexFileBytes,
     [](Ground& g) {
         LoadTitles(g.state, g.store, g.program);
         return !g.state.points.indexTitlesLoaded;
     }},
    {"index titles, beside", [](const Ground& g) { return g.media + "clip.txt"; },
     kMaxIndexFileBytes,
     [](Ground& g) {
         LoadTitles(g.state, g.store, g.program);
         return !g.state.points.indexTitlesLoaded;
     }},
    {"background", [](const Ground& g) { return g.program + "bg/back.bmp"; },
     SkinImage::kMaxFileBytes,
     [](Ground& g) {
         SkinSheets sheets;
         sheets.LoadBackground(g.program, "back.bmp");
         return !sheets.FromBackgroundFile();
     }},
    {"media tags", [](const Ground& g) { return g.media + "song.mp3"; }, 0,
     [](Ground& g) { return !InspectMediaFile(g.media + "song.mp3", ".mp3").readable; }},
};

TEST(HostileFiles, EveryPlaceThePlayerReadsPassesOverSpecialFilesWithTheDefault)
{
    for (const PlaceCase& place : kPlaces) {
        for (const Kind kind : kKinds) {
            if (kind == Kind::kOverCap && place.cap == 0)
                continue; // media files have no cap: they are played, not read whole
            Ground ground;
            const std::string path = place.where(ground);
            Place(path, kind, place.cap);
            EXPECT_TRUE(place.readsDefault(ground)) << place.name << ": " << NameOf(kind);
            // What stood there is the user's: still there, not replaced.
            struct stat info {};
            EXPECT_EQ(::lstat(path.c_str(), &info), 0) << place.name << ": " << NameOf(kind);
            if (kind == Kind::kFifo) {
                EXPECT_TRUE(S_ISFIFO(info.st_mode)) << place.name;
            }
        }
    }
}

// The same files exactly at their caps are real (if unusual) files: read.
TEST(HostileFiles, FilesAtTheCapAreStillRead)
{
    Ground ground;
    std::string points = "[IndexTime]\r\n[1500]\r\n";
    points.resize(kMaxIndexFileBytes - 2, ' ');
    points += "\r\n";
    std::ofstream(ground.media + "clip.idx", std::ios::binary) << points;
    LoadIndex(ground.state, ground.device, ground.store, ground.program);
    EXPECT_EQ(ground.store.pointTimes, std::vector<std::string>{"1500"});
}
} // namespace
