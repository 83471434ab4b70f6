// Scanning a dropped tree of 10,000 files (3 levels, mostly media files with
// mixed-case names) into a fresh play list, beside the floor of listing the
// same tree with find and sorting it ignoring case. Prints both medians and
// their ratio at the end.
//   build/bench/bench_folder_scan --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true
#include "playlist/folder_scan.h"
#include "playlist/play_list.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

std::string& Tree()
{
    static std::string tree;
    return tree;
}

// 10 folders of 10 folders of 100 files; one file in ten is not media.
bool MakeTree(const std::string& root)
{
    static const char* const kExtensions[] = {".mp3", ".MP3", ".Mpg",  ".avi", ".WAV",
                                              ".wma", ".mov", ".Mpeg", ".dat", ".txt"};
    std::error_code error;
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            const std::string folder =
                root + "/Disc " + std::to_string(a) + "/cd" + std::to_string(b);
            if (!std::filesystem::create_directories(folder, error))
                return false;
            for (int c = 0; c < 100; ++c) {
                const std::string name =
                    (c % 3 ? "Track " : "track ") + std::to_string(c) + kExtensions[c % 10];
                if (!std::ofstream(folder + "/" + name))
                    return false;
            }
        }
    }
    return true;
}

void ScanTree(benchmark::State& state)
{
    int added = 0;
    for (auto _ : state) {
        PlayList list;
        added = ScanItem(Tree(), list);
        benchmark::DoNotOptimize(list.Entries().data());
    }
    state.counters["entries"] = added;
}
BENCHMARK(ScanTree)->UseRealTime()->Unit(benchmark::kMillisecond);

void FindAndSort(benchmark::State& state)
{
    const std::string command = "find '" + Tree() + "' -type f | sort -f > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("find | sort failed");
            return;
        }
    }
}
BENCHMARK(FindAndSort)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps the median real time of each benchmark for the closing comparison.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median"
                || (run.run_type == Run::RT_Iteration
                    && !medians.count(run.run_name.function_name)))
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    char pattern[] = "/tmp/bench_folder_scan-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    Tree() = pattern;
    if (!MakeTree(Tree())) {
        std::fprintf(stderr, "could not make the tree under %s\n", pattern);
        std::filesystem::remove_all(Tree());
        return 1;
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(Tree(), ignored);

    const double scan = reporter.medians["ScanTree"];
    const double floor = reporter.medians["FindAndSort"];
    if (scan > 0 && floor > 0)
        std::printf("median ScanItem %.2f ms, find | sort -f %.2f ms, ratio %.2f\n", scan, floor,
                    scan / floor);
    return 0;
}
