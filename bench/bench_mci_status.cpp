// One "status movie position" round trip through the media device, with the
// test clip open and paused after playing, so that the answer comes from the
// engine (as in the player's tick), not from a remembered seek target.
//   QUENBY_TEST_MEDIA=build/test-media build/bench/bench_mci_status
#include "platform/mpv_device.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string ClipPath()
{
    const char* folder = std::getenv("QUENBY_TEST_MEDIA");
    return std::string(folder ? folder : "test-media") + "/clip.mpg";
}

void StatusPosition(benchmark::State& state)
{
    MpvDevice device;
    device.send("open \"" + ClipPath() + "\" type mpegvideo alias movie", 0);
    device.send("play movie from 1234", 0);
    device.send("pause movie", 0);
    if (device.send("status movie mode", 8) != "paused") {
        state.SkipWithError("clip.mpg did not open; set QUENBY_TEST_MEDIA");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(device.send("status movie position", 255));
}
BENCHMARK(StatusPosition)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
