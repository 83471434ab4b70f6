// The control bar is never covered by its own picture, active or not, and a
// first start puts the picture below the bar instead of under it.
#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/mpv_device.h"
#include "platform/wave_out.h"
#include "skin/video_window.h"
#include "support/test_media.h"
#include "support/wait_for.h"
#include "support/x11_bar.h"

#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Share of the pixels of the bar's own frame within rect that the screen
// shows at the bar's place.
double ShareOfBarOnScreen(const MainWindow& bar, QRect rect)
{
    const QImage screen =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, bar.x() + rect.x(), bar.y() + rect.y(), rect.width(), rect.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage own = bar.Tick().Frame().copy(rect).convertToFormat(QImage::Format_RGB32);
    if (screen.size() != own.size())
        return 0;
    int same = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            same += screen.pixel(x, y) == own.pixel(x, y);
    return double(same) / (own.width() * own.height());
}

TEST(X11BarAbovePicture, AClipDroppedWhileInactiveOpensBelowTheBar)
{
    ASSERT_FALSE(TestMedia().empty());
    QTemporaryDir home;
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    {
        PlayerState state;
        KeyState keys;
        MpvDevice device;
        WaveOut waveOut;
        MainWindow window(state, device, keys, waveOut, {"quenby", TestMedia() + "/tone.mp3"});
        window.InitDialog();
        // A first start: the picture's place is just below the bar.
        EXPECT_EQ(state.settings.videoWindowX, state.settings.windowX);
        EXPECT_EQ(state.settings.videoWindowY, state.settings.windowY + MainWindow::kHeight);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 0; }));
        ASSERT_NE(window.Windows().Video(), nullptr);
        EXPECT_FALSE(window.Windows().Video()->isVisible()); // sound only

        // A window of another program (or the play list editor) stands over
        // the bar's right end; the bar must not come over it.
        QWidget other(nullptr, Qt::Window | Qt::FramelessWindowHint);
        other.setAttribute(Qt::WA_ShowWithoutActivating);
        other.setAutoFillBackground(true);
        QPalette magenta;
        magenta.setColor(QPalette::Window, Qt::magenta);
        other.setPalette(magenta);
        other.setGeometry(window.x() + 320, window.y(), 80, 60);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

        // Another program is active; the picture's window was left over the bar.
        window.Windows().Video()->Place(window.x(), window.y(), 0, 0);
        state.windows.appActive = false;
        window.TakeDrop({TestMedia() + "/clip.mpg"});
        ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 300; }));
        ASSERT_TRUE(window.Windows().Video()->isVisible());
        EXPECT_TRUE(window.Windows().Video()->geometry().intersects(window.geometry()));
        QTest::qWait(200);
        // Where both stand, the screen shows the bar (its clock may change).
        EXPECT_GT(ShareOfBarOnScreen(window, QRect(4, 4, 300, 80)), 0.9);
        const QImage over = QGuiApplication::primaryScreen()
                                ->grabWindow(0, other.x() + 10, other.y() + 10, 60, 40)
                                .toImage();
        int magentaPixels = 0;
        for (int y = 0; y < over.height(); ++y)
            for (int x = 0; x < over.width(); ++x)
                magentaPixels += over.pixelColor(x, y) == QColor(Qt::magenta);
        EXPECT_EQ(magentaPixels, over.width() * over.height()); // still on top
        state.requests.shared.quit = true;
        ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); }));
    }
    unsetenv("QUENBY_HOME");
}
// Where the picture is clicked, a window manager raises and activates it:
// the bar goes back over it, and the keys still reach the player.
struct X11PictureClickTest : X11Bar {};

TEST_F(X11PictureClickTest, AfterAClickOnThePictureTheBarStaysAboveAndSpacePauses)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        GTEST_SKIP() << "no xdotool to click with";
    keys.Install();
    window = std::make_unique<MainWindow>(
        state, *port, keys, waveOut, std::vector<std::string>{"quenby", TestMedia() + "/clip.mpg"});
    window->InitDialog();
    ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 200; }));
    // The picture moved under the bar's right half.
    VideoWindow* video = window->Windows().Video();
    const QPoint place(window->x() + 200, window->y() + 40);
    video->move(place);
    ASSERT_TRUE(WaitFor([&] { return video->LastPosition() == place; }));
    window->Windows().LayoutVideo();

    const QPoint at = video->mapToGlobal(QPoint(video->width() / 2, video->height() - 20));
    QProcess::execute(
        xdotool, {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    QTest::qWait(300);
    EXPECT_TRUE(WaitFor([&] { return ShareOfBarOnScreen(*window, QRect(4, 4, 300, 80)) > 0.9; }));
    ASSERT_FALSE(state.transport.paused);
    // Held longer than a tick, as a user presses it (the press goes on
    // while the tick runs).
    QProcess press;
    press.start(xdotool, {"keydown", "space", "sleep", "0.1", "keyup", "space"});
    EXPECT_TRUE(WaitFor([&] { return state.transport.paused; }))
        << "Space did not pause; the keys went to "
        << (QGuiApplication::focusWindow()
                ? QGuiApplication::focusWindow()->objectName().toStdString()
                : "no window of the player");
    WaitFor([&] { return press.state() == QProcess::NotRunning; });
}

} // namespace
