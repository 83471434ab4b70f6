// Reading the side files of a media file, as the open does: a caption title
// file of 3,600 lines (in Shift JIS, as Japanese Windows writes it, and in
// UTF-8) and an index point file of 10,000 points.
//   build/bench/bench_index_parse --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include "playlist/index_files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// "[mm:ss:mmm]" plus a caption, one line per second.
std::string TitleFile(const std::string& caption)
{
    std::string bytes;
    for (int line = 0; line < 3600; ++line) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%03d]", line / 60, line % 60, line % 1000);
        bytes += stamp;
        bytes += caption;
        bytes += std::to_string(line);
        bytes += "\r\n";
    }
    return bytes;
}

std::string PointFile()
{
    std::string bytes = "Title=bench\r\n[IndexTime]\r\n";
    for (int point = 0; point < 10000; ++point)
        bytes += "[" + std::to_string(point * 397) + "]\r\n";
    return bytes;
}

void ParseTitles(benchmark::State& state, const std::string& bytes)
{
    std::array<int, kTitleSlots> times{};
    std::vector<std::string> lines;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseIndexTitles(bytes, 3600000, times, lines));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes.size()));
}

void ParseTitlesShiftJis(benchmark::State& state)
{
    ParseTitles(state, TitleFile("\x83\x65\x83\x58\x83\x67\x82\xcc\x8e\x9a\x96\x8b "));
}

void ParseTitlesUtf8(benchmark::State& state)
{
    ParseTitles(state, TitleFile("\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88\xe3\x81\xae"
                                 "\xe5\xad\x97\xe5\xb9\x95 "));
}

void ParsePoints(benchmark::State& state)
{
    const std::string bytes = PointFile();
    IndexStore store;
    for (auto _ : state) {
        ParseIndexPoints(bytes, store);
        benchmark::DoNotOptimize(store.pointTimes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes.size()));
}

BENCHMARK(ParseTitlesShiftJis)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseTitlesUtf8)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParsePoints)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
