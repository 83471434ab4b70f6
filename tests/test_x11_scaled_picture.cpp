// The picture on a scaled screen (QT_SCALE_FACTOR, set by the ctest that runs
// this suite): the engine's window fills the picture window in the screen's
// device pixels, windowed and full screen, so the far corner of a white
// clip shows white, not black or stale; the scan lines are single screen
// rows. The screen is 1280 x 1024 device
// pixels (scripts/test's Xvfb).
#include "app/main_window.h"
#include "platform/device_pixels.h"
#include "platform/key_state.h"
#include "platform/wave_out.h"
#include "skin/full_screen_window.h"
#include "skin/video_window.h"
#include "support/noting_port.h"
#include "support/test_media.h"
#include "support/wait_for.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The screen in device pixels.
QImage Screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

bool WhiteAt(const QImage& shot, QPoint device)
{
    return shot.rect().contains(device) && qGray(shot.pixel(device)) > 208;
}

TEST(X11ScaledPicture, TheWhiteClipFillsItsWindowToTheFarCornerWindowedAndFullScreen)
{
    ASSERT_FALSE(TestMedia().empty());
    QTemporaryDir home;
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    {
        PlayerState state;
        KeyState keys;
        WaveOut waveOut;
        NotingPort port;
        if (!port.device.DrawsItself())
            GTEST_SKIP() << "the engine does not draw by itself on this display";
        MainWindow window(state, port, keys, waveOut,
                          std::vector<std::string>{"quenby", TestMedia() + "/white.mpg"});
        window.InitDialog();
        ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 300; }));
        state.requests.shared.toggle = true;
        ASSERT_TRUE(WaitFor([&] { return state.transport.paused; }));

        VideoWindow* video = window.Windows().Video();
        ASSERT_TRUE(WaitFor([&] { return video->isVisible(); }));
        const double ratio = DeviceRatio(*video);
        EXPECT_EQ(ratio, QGuiApplication::primaryScreen()->devicePixelRatio());
        // The window in device pixels; its far corner, one pixel inside.
        const QRect shown = ToDevicePixels(video->geometry(), ratio);
        const QPoint far = shown.bottomRight() - QPoint(1, 1);
        EXPECT_TRUE(WaitFor([&] {
            const QImage shot = Screen();
            return WhiteAt(shot, shown.topLeft() + QPoint(1, 1)) && WhiteAt(shot, far);
        })) << "windowed at scale "
            << ratio << ": the far corner " << far.x() << ", " << far.y();

        state.settings.fullScreenSizeMode = 5; // the whole screen
        state.settings.scanLineMode = 0;
        window.Windows().EnterFullScreen();
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size() * ratio;
        EXPECT_TRUE(WaitFor([&] {
            const QImage shot = Screen();
            return WhiteAt(shot, QPoint(1, 1))
                   && WhiteAt(shot, QPoint(screen.width() - 2, screen.height() - 2));
        })) << "full screen at scale "
            << ratio;
        window.Windows().LeaveFullScreen();

        // Mode1's scan lines are single screen rows, every second one black.
        state.settings.scanLineMode = 2;
        state.video.maskEnabled = false;
        window.Windows().EnterFullScreen();
        std::string expected;
        for (int j = 0; j < screen.height(); ++j)
            expected += j % 2 == 0 ? '#' : '.';
        std::string rows;
        EXPECT_TRUE(WaitFor([&] {
            const QImage shot = Screen();
            rows.clear();
            for (int j = 0; j < screen.height(); ++j) {
                const int g = qGray(shot.pixel(screen.width() / 2, j));
                rows += g < 48 ? '#' : g > 208 ? '.' : '?';
            }
            return rows == expected;
        })) << "scan lines at scale "
            << ratio << ": " << rows.substr(0, 40) << " ... " << rows.substr(rows.size() - 40);
        window.Windows().LeaveFullScreen();
    }
    unsetenv("QUENBY_HOME");
}

TEST(DevicePixels, EdgesScaleOnTheirOwnSoRectanglesThatMeetStillMeet)
{
    struct Case {
        QRect logical;
        double ratio;
        QRect device;
    };
    const Case cases[] = {
        {QRect(0, 0, 320, 240), 1.0, QRect(0, 0, 320, 240)},
        {QRect(0, 0, 320, 240), 2.0, QRect(0, 0, 640, 480)},
        {QRect(10, -20, 320, 240), 2.0, QRect(20, -40, 640, 480)},
        {QRect(0, 0, 321, 241), 1.25, QRect(0, 0, 401, 301)},
        {QRect(1, 1, 3, 3), 1.5, QRect(2, 2, 4, 4)}, // edges 1.5 -> 2 and 6
        {QRect(0, 0, 0, 0), 2.0, QRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToDevicePixels(c.logical, c.ratio), c.device)
            << c.logical.x() << "," << c.logical.width() << " at " << c.ratio;
    // Two that meet at logical column 3 meet in device pixels too.
    const QRect left = ToDevicePixels(QRect(0, 0, 3, 1), 1.5);
    const QRect right = ToDevicePixels(QRect(3, 0, 3, 1), 1.5);
    EXPECT_EQ(left.x() + left.width(), right.x());
}

} // namespace
