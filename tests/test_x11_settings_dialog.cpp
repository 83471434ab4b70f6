// The settings dialog on a real X server: CONFIG opens it, a background is
// chosen, and the bar on the screen changes to it.
#include "app/main_window.h"
#include "app/settings_dialog.h"
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "support/bitmap_file.h"
#include "support/recording_port.h"
#include "support/wait_for.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

TEST(X11SettingsDialog, ConfigOpensItAndTheChosenBackgroundShowsOnTheBar)
{
    QTemporaryDir home;
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    QDir().mkpath(home.path() + "/bg");
    WriteBytes((home.path() + "/bg/green.bmp").toStdString(), Bitmap(640, 400, 24, 0, 200, 0));
    // Away from the corner other suites' windows start in.
    std::ofstream((home.path() + "/QB01.CFG").toStdString()) << "x=700\r\ny=600\r\n";

    PlayerState state;
    RecordingPort port;
    KeyState keys;
    WaveOut waveOut;
    // A device that opens anything: a picture of 320 x 240, 3 s long.
    port.replies["status movie mode"] = "stopped";
    port.replies["where movie destination"] = "0 0 320 240";
    port.replies["status movie length"] = "3000";
    state.settings.alwaysOnTop = true;
    state.list.entries.AddSorted((home.path() + "/clip.mpg").toStdString());
    MainWindow window(state, port, keys, waveOut, {"quenby"});
    window.InitDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(WaitFor([&] { return !window.Tick().Frame().isNull(); }));

    // The share of the bar's pixels on the screen that are the chosen green.
    auto greenShare = [&] {
        const QImage shot =
            window.screen()->grabWindow(0, window.x(), window.y(), 406, 88).toImage();
        int green = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                green += shot.pixel(x, y) == qRgb(0, 200, 0);
        return double(green) / (406 * 88);
    };
    QTest::qWait(200);
    EXPECT_LT(greenShare(), 0.01);
    // The share of the bar's pixels on the screen that are the bar's own.
    auto barShare = [&] {
        const QImage shot =
            window.screen()->grabWindow(0, window.x(), window.y(), 406, 88).toImage();
        const QImage frame = window.Tick().Frame().convertToFormat(QImage::Format_RGB32);
        int same = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                same += shot.pixel(x, y) == frame.pixel(x, y);
        return double(same) / (406 * 88);
    };
    EXPECT_GT(barShare(), 0.9);

    bool shown = false;
    QTimer::singleShot(0, &window, [&] {
        SettingsDialog* d = window.OpenSettings();
        if (!d)
            return;
        shown = QTest::qWaitForWindowExposed(d);
        // The next entry opening meanwhile, with a picture, puts the bar on
        // top: the dialog stays above it.
        window.Tick().OpenCurrentEntry();
        QTest::qWait(100);
        EXPECT_LT(barShare(), 0.5);
        auto* combo = qobject_cast<QComboBox*>(d->Control(SettingsDialog::kBackgroundCombo));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentText(), QStringLiteral("green.bmp"));
        QTest::mouseClick(qobject_cast<QPushButton*>(d->Control(SettingsDialog::kOk)),
                          Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    const QPoint config(12 + 6 + 17, 21 + 6);
    QTest::mousePress(&window, Qt::LeftButton, {}, config);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, config);
    EXPECT_TRUE(shown);
    EXPECT_EQ(state.settings.backgroundFile, "green.bmp");

    // Most of the bar is the plain sheet, now green.
    EXPECT_TRUE(WaitFor([&] { return greenShare() > 0.5; }, 3000)) << greenShare();
    unsetenv("QUENBY_HOME");
}
} // namespace
