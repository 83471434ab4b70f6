#include "app/application.h"

#include "app/main_window.h"
#include "app/mpris_service.h"
#include "app/quit_signals.h"
#include "platform/key_state.h"
#include "platform/mpv_device.h"
#include "platform/wave_out.h"
#include "player_state.h"
#include "playlist/folder_scan.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>

#include <memory>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    for (int i = 0; i < argc; ++i)
        arguments_.emplace_back(argv[i]);
    setApplicationName(QStringLiteral("Quenby"));
    setFont(DialogFont());
    ApplyDialogColours();
}

QFont Application::DialogFont()
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSize(9);
    return font;
}

void Application::ApplyDialogColours()
{
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    const QColor black(0, 0, 0), white(255, 255, 255), dark(32, 32, 32), mid(64, 64, 64);
    palette.setColor(QPalette::Window, black);
    palette.setColor(QPalette::WindowText, white);
    palette.setColor(QPalette::Base, dark);
    palette.setColor(QPalette::AlternateBase, black);
    palette.setColor(QPalette::Text, white);
    palette.setColor(QPalette::Button, dark);
    palette.setColor(QPalette::ButtonText, white);
    palette.setColor(QPalette::ToolTipBase, black);
    palette.setColor(QPalette::ToolTipText, white);
    palette.setColor(QPalette::Highlight, mid);
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::Disabled, QPalette::Text, mid);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, mid);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, mid);
    setPalette(palette);
}

int Application::Run(std::unique_ptr<MpvDevice> early)
{
    PlayerState state;
    KeyState keys;
    keys.Install();
    // A device made early guessed that Qt runs on X11; where it does not,
    // the engine's windows would have nowhere to go.
    if (early && platformName() != QLatin1String("xcb"))
        early.reset();
    const bool madeEarly = early != nullptr;
    const std::unique_ptr<MpvDevice> owned =
        madeEarly ? std::move(early) : std::make_unique<MpvDevice>();
    MpvDevice& device = *owned;
    if (madeEarly)
        device.ApplicationStarted(); // one made now has done so itself
    // A media file named alone on the command line is the one the first
    // tick will most likely open: the engine loads it while the windows are
    // made (a device made early has started on it already). A list file or a
    // folder is not media and is not handed to the engine.
    if (!madeEarly && arguments_.size() == 2 && HasMediaExtension(arguments_[1]))
        device.Preload(arguments_[1]);
    // Meanwhile the font the bar's texts are drawn in is looked up: the first
    // title drawn would otherwise wait for the whole font set to be read.
    QFontMetrics(QFont(QStringLiteral("IPAPGothic"))).height();
    WaveOut waveOut;
    waveOut.SetSink([&device](double percent) { device.SetOutputVolume(percent); });

    auto window = std::make_unique<MainWindow>(state, device, keys, waveOut, arguments_);
    WatchQuitSignals(window.get(), [&state, bar = window.get()] {
        state.requests.shared.quit = true;
        bar->Tick().Wake();
    });
    // Media keys and the desktop's media controls, where there is a session bus.
    MprisService mpris(state, window->Device());
    mpris.onRequest = [bar = window.get()] { bar->Tick().Wake(); };
    if (mpris.Start())
        window->Tick().afterMainTick = [&mpris] { mpris.Publish(); };
    window->InitDialog();
    // The first tick (the start-up work: the file opens) runs as soon as the
    // loop does rather than a timer interval later; the timer starts over
    // from it.
    QTimer::singleShot(0, window.get(), [bar = window.get(), &device] {
        bar->Tick().Timer()->start();
        bar->Tick().OnTimer();
        device.DropPreload();
    });
    window->exec();
    window.reset(); // before the device it uses
    return 0;
}
