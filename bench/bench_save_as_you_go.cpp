// What saving as you go costs the bar's thread: the look at the kept values
// after every tick (nothing changed: the cost an idle player pays), and the
// copy of the list a save takes before its thread writes it, for a list of
// 10,000 and of 1,000,000 entries.
//   build/bench/bench_save_as_you_go
#include "app/kept_files.h"
#include "app/player_parts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// A device that answers nothing: the saves never ask it.
struct SilentPort : MciPort {
    std::string send(std::string_view, std::size_t) override { return {}; }
};

void FillList(PlayList& list, int count)
{
    list.Reserve(static_cast<std::size_t>(count), static_cast<std::size_t>(count) * 48);
    for (int i = 0; i < count; ++i)
        list.Insert(i, "/home/me/Music/Some Artist/Some Album/" + std::to_string(i) + ".mp3");
}

void NoticeNothingChanged(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    PlayerState player;
    SilentPort port;
    KeyState keys;
    WaveOut waveOut;
    PlayerParts parts(player, port, keys, waveOut);
    parts.programFolder = home.path().toStdString() + "/";
    FillList(player.list.entries, 10000);
    parts.saver.Baseline(true);
    for (auto _ : state)
        parts.saver.Notice(true);
}
BENCHMARK(NoticeNothingChanged)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void TakeListCopy(benchmark::State& state)
{
    PlayerState player;
    WaveOut waveOut;
    FillList(player.list.entries, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TakeKeptValues(player, waveOut, true));
}
BENCHMARK(TakeListCopy)
    ->Arg(10000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
