// How long the bar is held by the worst files a user (or an attacker) can
// put where the player reads: side files just under their cap, built to be
// slowest to parse; a play list file just under its cap of the shortest
// lines; special files (a FIFO, a device) and files over the cap, which are
// refused at once. Each read is the player's own, from a file on disk.
//   build/bench/bench_hostile_files --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/settings.h"
#include "platform/key_state.h"
#include "playback/index_points.h"
#include "playback/media_device.h"
#include "playlist/index_files.h"
#include "playlist/list_file.h"
#include "skin/skin_sheets.h"

#include <QApplication>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// A device that answers nothing: the index reads ask it for the position.
struct SilentPort : MciPort {
    std::string send(std::string_view, std::size_t) override { return {}; }
};

const std::string& Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/quenby-bench-XXXXXX";
        const std::string made = ::mkdtemp(name);
        fs::create_directories(made + "/program/Index");
        fs::create_directories(made + "/program/bg");
        fs::create_directories(made + "/media");
        return made + "/";
    }();
    return folder;
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lines of text repeated up to just under cap, each ended by LF.
std::string Filled(const std::string& head, const std::string& line, std::size_t cap)
{
    std::string bytes = head;
    while (bytes.size() + line.size() + 1 <= cap)
        bytes += line + "\n";
    return bytes;
}

struct Side {
    PlayerState state;
    SilentPort port;
    MediaDevice device{state, port};
    IndexStore store;
    std::string program = Folder() + "program/";
    Side()
    {
        state.media.currentPath = Folder() + "media/clip.mpg";
        state.media.fileSize = 1000;
        state.media.lengthMs = 3600000;
    }
};

void PlaceSide(const char* extension, const std::string& bytes)
{
    Write(Folder() + "media/clip" + extension, bytes);
}

void Points(benchmark::State& bench, const std::string& bytes)
{
    PlaceSide(".idx", bytes);
    Side side;
    for (auto _ : bench)
        LoadIndex(side.state, side.device, side.store, side.program);
    bench.counters["points"] = static_cast<double>(side.store.pointTimes.size());
}

void Titles(benchmark::State& bench, const std::string& bytes)
{
    PlaceSide(".txt", bytes);
    Side side;
    for (auto _ : bench)
        LoadTitles(side.state, side.store, side.program);
    bench.counters["lines"] = side.state.points.indexPointCount;
}

// The probe's worst: nothing but "[" lines, each a point.
void IndexOfBrackets(benchmark::State& bench)
{
    Points(bench, Filled("[IndexTime]\n", "[", kMaxIndexFileBytes));
}

// Empty header lines: the most lines a file of this size can hold.
void IndexOfEmptyHeaders(benchmark::State& bench)
{
    Points(bench, Filled("", "", kMaxIndexFileBytes));
}

// Timed lines in falling order, so each goes to the front of the table, in
// Windows-31J so the whole file is decoded first.
void TitlesFallingShiftJis(benchmark::State& bench)
{
    std::string bytes;
    for (int line = 5999; bytes.size() < kMaxIndexFileBytes - 600; --line) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%d:%02d:%03d]", (line % 6000) / 60, line % 60, 0);
        bytes += stamp;
        for (int i = 0; i < 120; ++i)
            bytes += "\x83\x65"; // テ
        bytes += "\n";
    }
    Titles(bench, bytes);
}

// Fifty stamps on every line: the most stamps to read.
void TitlesManyStamps(benchmark::State& bench)
{
    std::string line;
    for (int i = 0; i < 50; ++i)
        line += "[1:2:3]";
    Titles(bench, Filled("", line + "x", kMaxIndexFileBytes));
}

// A last play list of the shortest entries up to its cap: read at start.
void ListOfShortLines(benchmark::State& bench)
{
    const std::string path = Folder() + "program/QB01.hen";
    Write(path, Filled("", "/a", kMaxListFileBytes));
    for (auto _ : bench) {
        PlayList list;
        benchmark::DoNotOptimize(ReadListFile(path, list));
    }
}

// Refused at once: a FIFO, a device and a file over the cap, read as the
// index file would be.
void Refused(benchmark::State& bench, const std::string& path)
{
    Side side;
    fs::remove(Folder() + "media/clip.idx");
    fs::remove(path);
    if (bench.range(0) == 0)
        ::mkfifo(path.c_str(), 0600);
    else if (bench.range(0) == 1)
        fs::create_symlink("/dev/zero", path);
    else {
        Write(path, "");
        fs::resize_file(path, kMaxIndexFileBytes + 1);
    }
    for (auto _ : bench)
        LoadIndex(side.state, side.device, side.store, side.program);
}

void SpecialIndexFile(benchmark::State& bench) { Refused(bench, Folder() + "media/clip.idx"); }
} // namespace

BENCHMARK(IndexOfBrackets)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexOfEmptyHeaders)->Unit(benchmark::kMillisecond);
BENCHMARK(TitlesFallingShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK(TitlesManyStamps)->Unit(benchmark::kMillisecond);
BENCHMARK(ListOfShortLines)->Unit(benchmark::kMillisecond);
BENCHMARK(SpecialIndexFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The refusals are logged at every read; the figures are what matter here.
    QLoggingCategory::setFilterRules(QStringLiteral("quenby.*.warning=false"));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Folder());
    return 0;
}
