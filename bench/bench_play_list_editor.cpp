// The play list editor on a list of 10,000 entries: opening it, one sort,
// and deleting 5,000 selected lines, each with the view brought up to date.
#include "player_state.h"
#include "playlist/play_list_editor.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

constexpr int kEntries = 10000;

void Fill(PlayerState& s)
{
    // A fixed seed gives every run and repetition the same 10,000 paths, so timings compare like
    // with like.
    std::mt19937 random(11);
    // Clearing first matters in DeleteHalf, where the same state is filled again before every
    // iteration.
    s.list.entries.Clear();
    for (int i = 0; i < kEntries; ++i) {
        const std::string name = "Track " + std::to_string(random() % 100000) + ".mp3";
        s.list.entries.Insert(i, "/home/user/Music/Artist " + std::to_string(random() % 300)
                                     + "/Album " + std::to_string(random() % 20) + "/" + name);
    }
    s.list.currentIndex = 1234;
}

void OpenEditor(benchmark::State& bench)
{
    PlayerState s;
    Fill(s);
    // The timed part is construction, marking the current line, showing, and one pass of the event
    // loop. Deleting the editor is paused out, so only the opening is measured.
    for (auto _ : bench) {
        auto* editor = new PlayListEditor(s);
        editor->MarkCurrent(s.list.currentIndex);
        editor->show();
        QCoreApplication::processEvents(); // laid out and painted
        bench.PauseTiming();
        delete editor;
        QCoreApplication::processEvents();
        bench.ResumeTiming();
    }
}
BENCHMARK(OpenEditor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void SortAll(benchmark::State& bench)
{
    PlayerState s;
    Fill(s);
    // One editor serves all iterations, so each Sort call starts from the order the previous one
    // left.
    PlayListEditor editor(s);
    editor.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        editor.Sort(); // path, name, each both ways in turn
        QCoreApplication::processEvents();
    }
}
BENCHMARK(SortAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void DeleteHalf(benchmark::State& bench)
{
    PlayerState s;
    // The state is shared across iterations; Fill empties and rebuilds it each time, so each
    // deletion starts from the full list.
    for (auto _ : bench) {
        bench.PauseTiming();
        Fill(s);
        auto* editor = new PlayListEditor(s);
        editor->show();
        QItemSelection every2nd;
        QAbstractItemModel* model = editor->View()->model();
        // Rows 0, 2, ..., 9998 step by two, so 10,000 entries give 5,000 selected rows.
        for (int row = 0; row < kEntries; row += 2)
            every2nd.select(model->index(row, 0), model->index(row, 0));
        editor->View()->selectionModel()->select(every2nd, QItemSelectionModel::ClearAndSelect);
        // Pending selection and paint events are drained while timing is paused, so they are not
        // charged to the deletion.
        QCoreApplication::processEvents();
        bench.ResumeTiming();
        editor->DeleteSelected(); // lines 1, 3, 5, ...: 5,000 of them
        // This event pass is inside the timed span, so the view's catch-up after the deletion is
        // counted.
        QCoreApplication::processEvents();
        bench.PauseTiming();
        delete editor;
        bench.ResumeTiming();
    }
}
BENCHMARK(DeleteHalf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The widgets need a QApplication; the platform line above lets it start without a display.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
