// One composition of the clean control bar: the panel copied from the source
// skin onto the canvas, then handed over as the frame the window paints.
// Uses the built-in sheet when it is compiled in, else a synthetic bitmap.
//   build/bench/bench_skin_present
#include "skin/skin_image.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

void PutU32(std::vector<char>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// A 640 x 400 24-bit bottom-up bitmap filled with a gradient.
std::string WriteSheet(const QTemporaryDir& dir)
{
    std::vector<char> b(54 + 640 * 3 * 400);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, std::uint32_t(b.size()));
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, 640);
    PutU32(b, 22, 400);
    b[26] = 1;
    b[28] = 24;
    for (std::size_t i = 54; i < b.size(); ++i)
        b[i] = char(i * 31);
    const std::string path = dir.path().toStdString() + "/sheet.bmp";
    std::ofstream(path, std::ios::binary).write(b.data(), std::streamsize(b.size()));
    return path;
}

void ComposeCleanPanel(benchmark::State& state)
{
    QTemporaryDir dir;
    SkinImage source;
    if (!QFile::exists(QStringLiteral(":/bitmaps/129.bmp"))
        || !source.LoadFromResource(SkinImage::kSkinSheet))
        source.LoadFromFile(WriteSheet(dir));
    SkinImage canvas;
    canvas.LoadFromFile(WriteSheet(dir));
    if (!source.Loaded() || !canvas.Loaded()) {
        state.SkipWithError("no skin sheet");
        return;
    }
    QImage frame;
    for (auto _ : state) {
        source.CopyRegion(canvas.TopRowAddress(), canvas.RowPixels(), 0, 0, 406, 93);
        canvas.Present(frame);
        benchmark::DoNotOptimize(frame.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ComposeCleanPanel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
