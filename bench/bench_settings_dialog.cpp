// From CONFIG's release on the bar to the settings dialog painted on the
// screen, with 500 files in bg/ to list. The files are small: the dialog
// lists names and reads none of them.
//   build/bench/bench_settings_dialog                      (Qt's offscreen platform)
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/bench_settings_dialog
#include "app/application.h"
#include "app/main_window.h"
#include "app/settings_dialog.h"
#include "platform/key_state.h"
#include "platform/mci_port.h"
#include "platform/wave_out.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

struct SilentPort : MciPort {
    std::string send(std::string_view, std::size_t) override { return {}; }
};

// Notes when the dialog's first frame has been painted whole, then closes it.
class FirstFrame : public QObject {
public:
    QElapsedTimer clock;
    qint64 elapsedNs = 0;
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = dynamic_cast<SettingsDialog*>(watched);
        if (dialog && event->type() == QEvent::Paint && !seen) {
            seen = true;
            // The paint pass is one synchronous sweep over the children:
            // the next turn of the loop finds the frame finished.
            QTimer::singleShot(0, dialog, [this, dialog] {
                elapsedNs = clock.nsecsElapsed();
                dialog->reject();
            });
        }
        return false;
    }
};

void ConfigReleaseToDialogShown(benchmark::State& state)
{
    QTemporaryDir home;
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    QDir().mkpath(home.path() + "/bg");
    for (int i = 0; i < 500; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/bg/skin%03d.bmp", i);
        std::ofstream((home.path() + name).toStdString()) << "BM";
    }

    PlayerState player;
    SilentPort port;
    KeyState keys;
    WaveOut waveOut;
    auto window = std::make_unique<MainWindow>(player, port, keys, waveOut,
                                               std::vector<std::string>{"quenby"});
    window->InitDialog();
    window->Tick().OnTimer();

    FirstFrame frame;
    qApp->installEventFilter(&frame);
    const QPointF config(12 + 6 + 17, 21 + 6);
    const QPointF global = window->mapToGlobal(config);
    int listed = 0;
    for (auto _ : state) {
        frame.seen = false;
        frame.elapsedNs = 0;
        QMouseEvent press(QEvent::MouseButtonPress, config, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, config, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        frame.clock.start();
        QCoreApplication::sendEvent(window.get(), &release); // returns once it is closed
        if (!frame.seen) {
            state.SkipWithError("the dialog did not show");
            break;
        }
        state.SetIterationTime(double(frame.elapsedNs) / 1e9);
        ++listed;
    }
    qApp->removeEventFilter(&frame);
    window.reset();
    unsetenv("QUENBY_HOME");
    state.counters["opened"] = listed;
}
BENCHMARK(ConfigReleaseToDialogShown)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv); // the player's own font and dialog look
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
