// Making the full-screen mask's shape, as each full-screen layout does once:
// a 1920 x 1080 screen in Mode1 (every second row) with the caption band, the
// rows worked out and made into the region the mask window is shaped by.
//   build/bench/bench_scan_line_mask --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include "skin/scan_line_mask.h"
#include "skin/scan_line_rows.h"

#include <benchmark/benchmark.h>

namespace {

void BuildScanLineMaskShape(benchmark::State& bench)
{
    PlayerState s;
    s.video.screenWidth = 1920;
    s.video.screenHeight = 1080;
    s.video.videoWidth = 1280;
    s.video.videoHeight = 720;
    s.video.destWidth = 1920;
    s.video.destHeight = 1080;
    s.settings.scanLineMode = 2; // Mode1
    s.settings.captionOn = true;
    s.points.indexPointTimes[0] = 0; // the file has caption titles
    int rects = 0;
    for (auto _ : bench) {
        const ScanLineRows rows = ScanLineMaskRows(s);
        const QRegion region = MaskRegion(rows, s.video.screenWidth, kVideoTopMargin);
        rects = region.rectCount();
        benchmark::DoNotOptimize(rects);
    }
    bench.counters["rects"] = rects;
}
BENCHMARK(BuildScanLineMaskShape);

} // namespace

BENCHMARK_MAIN();
