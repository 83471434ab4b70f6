// One full bar step: the moving parts stepped on, the composition of the
// control bar (the clean panel, the lamps, the index pad with its display,
// the LCD numbers and time, the scrolling title, the present into the
// frame) and the steps that follow it; and the composition alone.
//   build/bench/bench_draw_skin
#include "app/bar_step.h"
#include "platform/mci_port.h"
#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "skin/draw_skin.h"
#include "skin/skin_sheets.h"
#include "skin/title_text.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// A device playing an hour into its media.
struct PlayingPort : MciPort {
    std::string send(std::string_view command, std::size_t replyCapacity) override
    {
        return command == "status movie position" ? FitReply("3725000", replyCapacity)
                                                  : std::string();
    }
};

struct NoWindows : OpenHost {
    unsigned long long VideoWindowHandle(bool) override { return 0; }
    void RenderTitleText(const std::string&, const std::string&) override {}
    void SetBarTopMost(bool) override {}
};

struct Bar {
    SkinSheets sheets;
    PlayerState s;
    PlayingPort port;
    MediaDevice device{s, port};
    NoWindows host;
    IndexStore index;
    QImage frame;

    bool Load()
    {
        sheets.Load("", "");
        if (!sheets.Loaded())
            return false;
        s.list.entries.Insert(0, "/media/a.mp4");
        s.settings.badgeGone = true;
        s.settings.timeDisplayMode = 1;
        s.settings.indexPadShown = true;
        s.points.indexNumber = 12;
        RenderTitleText(sheets.Text(), s, " A title that is long enough to scroll  <1:23:45> |",
                        " ");
        return true;
    }
};

void ComposeBar(benchmark::State& state)
{
    Bar bar;
    if (!bar.Load()) {
        state.SkipWithError("no skin sheets");
        return;
    }
    for (auto _ : state) {
        BarStep({bar.sheets, bar.s, bar.device, bar.host, bar.index, false}, bar.frame);
        benchmark::DoNotOptimize(bar.frame.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ComposeBar)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void DrawOnly(benchmark::State& state)
{
    Bar bar;
    if (!bar.Load()) {
        state.SkipWithError("no skin sheets");
        return;
    }
    for (auto _ : state) {
        DrawSkin(bar.sheets, bar.s, bar.frame);
        benchmark::DoNotOptimize(bar.frame.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawOnly)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // Text needs fonts, hence a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
