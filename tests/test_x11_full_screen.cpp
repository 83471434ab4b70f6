// Full screen on a real X server with the real device: the picture in the
// full-screen window where its size mode puts it, the scan-line mask's rows
// black on the screen over a white picture, and back in the video window at
// the same size. The screen is 1280 x 1024 (scripts/test's Xvfb).
#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/mpv_device.h"
#include "platform/picture_window.h"
#include "platform/wave_out.h"
#include "skin/full_screen_window.h"
#include "skin/video_window.h"
#include "support/media_frames.h"
#include "support/test_media.h"
#include "support/wait_for.h"
#include "support/x11_bar.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

QImage Screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

struct X11FullScreenTest : X11Bar {
    // Starts the player on the clip and holds it still at its position.
    void StartPaused(const std::string& clip)
    {
        window = std::make_unique<MainWindow>(state, *port, keys, waveOut,
                                              std::vector<std::string>{"quenby", clip});
        window->InitDialog();
        ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 400; }));
        state.requests.shared.toggle = true;
        ASSERT_TRUE(WaitFor([&] { return state.transport.paused; }));
        // The engine may show one more frame after the pause and report its
        // position a tick later: wait until the position has held for five
        // ticks, so the frame on the screen is the one at that position.
        auto last = state.transport.position;
        int held = 0;
        ASSERT_TRUE(WaitFor([&] {
            QTest::qWait(30);
            held = state.transport.position == last ? held + 1 : 0;
            last = state.transport.position;
            return held >= 5;
        }));
        port->Take();
    }
    std::string Handle(unsigned long long h) { return "window movie handle " + std::to_string(h); }
};

TEST_F(X11FullScreenTest, EnterShowsTheStillFrameFullScreenAndLeaveBringsItBack)
{
    StartPaused(TestMedia() + "/clip.mpg");
    state.settings.fullScreenSizeMode = 2;
    state.settings.scanLineMode = 0;
    const QRect strip(0, 200, 320, 40);
    // The frame the window shows once it has stopped changing: a loaded
    // machine may still be drawing the frames before the paused one.
    int frame = -1;
    int held = 0;
    ASSERT_TRUE(WaitFor([&] {
        QTest::qWait(30);
        const int now = FrameNumberIn(window->Windows().Video()->Picture()->Picture(), strip);
        held = now == frame ? held + 1 : 0;
        frame = now;
        return frame > 5 && held >= 5;
    }));
    const QRect videoBefore = window->Windows().Video()->geometry();
    const std::string seek = "seek movie to " + std::to_string(state.transport.position);

    window->Windows().EnterFullScreen();
    ASSERT_NE(window->Windows().FullScreen(), nullptr);
    EXPECT_EQ(port->Take(),
              (std::vector<std::string>{"window movie handle default",
                                        Handle(window->Windows().FullScreen()->Handle()),
                                        "put movie destination at 320 292 640 480", // 272 + 20
                                        "pause movie", seek}));
    // Twice as large, centred: the bottom strip of the frame on the screen.
    const QRect shown(320, 272 + 400, 640, 80);
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(Screen(), shown) == frame; }))
        << "shows " << FrameNumberIn(Screen(), shown) << ", not " << frame;
    // The delayed resume redraws the still frame where it stands.
    EXPECT_TRUE(WaitFor([&] { return !port->commands.empty(); }));
    EXPECT_EQ(port->Take(), std::vector<std::string>{seek});

    window->Windows().LeaveFullScreen();
    const std::string video = Handle(window->Windows().Video()->Handle());
    EXPECT_EQ(port->Take(),
              (std::vector<std::string>{"window movie handle default", video, "pause movie",
                                        "where movie destination", "window movie handle default",
                                        video, "put movie destination at 0 0 320 240", seek}));
    EXPECT_EQ(window->Windows().FullScreen(), nullptr);
    EXPECT_EQ(window->Windows().Video()->geometry(), videoBefore);
    EXPECT_TRUE(WaitFor([&] {
        return FrameNumberIn(window->Windows().Video()->Picture()->Picture(), strip) == frame;
    }));
}

// Black (masked) or white (the picture) for each row of a column of the screen.
std::string Column(const QImage& shot, int x)
{
    std::string rows;
    for (int y = 0; y < shot.height(); ++y) {
        const int g = qGray(shot.pixel(x, y));
        rows += g < 48 ? '#' : g > 208 ? '.' : '?';
    }
    return rows;
}

TEST_F(X11FullScreenTest, MaskRowsAreBlackOnTheScreenOverAWhitePicture)
{
    StartPaused(TestMedia() + "/white.mpg");
    state.settings.fullScreenSizeMode = 5; // the whole screen
    state.settings.scanLineMode = 2;       // Mode1
    state.video.maskEnabled = true;
    state.settings.lineMaskSize1 = 10; // 10 x 1024 / 100 rows
    state.settings.lineMaskSize2 = 10;
    window->Windows().EnterFullScreen();
    std::string expected;
    for (int j = 0; j < 1024; ++j)
        expected += j < 100 || j > 924 || j % 2 == 0 ? '#' : '.';
    std::string shown;
    EXPECT_TRUE(WaitFor([&] { return (shown = Column(Screen(), 640)) == expected; }))
        << shown.substr(0, 120) << " ... " << shown.substr(900);
    window->Windows().LeaveFullScreen();

    // Auto at 200 %: every second row of the picture, from its first.
    state.settings.fullScreenSizeMode = 2;
    state.settings.scanLineMode = 1;
    state.settings.lineMaskSize1 = 0;
    state.settings.lineMaskSize2 = 0;
    window->Windows().EnterFullScreen();
    expected.assign(1024, '#');
    for (int j = 272; j < 752; ++j)
        expected[j] = (j - 272) % 2 == 0 ? '#' : '.';
    EXPECT_TRUE(WaitFor([&] { return (shown = Column(Screen(), 640)) == expected; }))
        << shown.substr(260, 40) << " ... " << shown.substr(740, 20);

    // The X server's own clicks: on a black row they reach the mask, through
    // a gap the picture beneath; the right button leaves.
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) {
        window->Windows().LeaveFullScreen();
        GTEST_SKIP() << "no xdotool to click with";
    }
    window->Tick().Timer()->stop(); // the requests stay where the clicks leave them
    state.windows.clickPlays = true;
    const auto click = [&](int y, const char* button) {
        QProcess::execute(xdotool,
                          {QStringLiteral("mousemove"), QStringLiteral("640"), QString::number(y),
                           QStringLiteral("click"), QString::fromLatin1(button)});
    };
    click(274, "1"); // masked
    EXPECT_TRUE(WaitFor([&] { return state.requests.mask.click; }));
    EXPECT_FALSE(state.requests.picture.click);
    state.requests.mask.click = false;
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval()
                 + 100); // no double click
    click(275, "1");     // a gap
    EXPECT_TRUE(WaitFor([&] { return state.requests.picture.click; }));
    EXPECT_FALSE(state.requests.mask.click);
    click(500, "3");
    EXPECT_TRUE(WaitFor([&] { return !state.windows.fullScreen; }));
    window->Tick().Timer()->start();
}

TEST_F(X11FullScreenTest, TheHiddenPointerIsParkedAndGivenBack)
{
    StartPaused(TestMedia() + "/clip.mpg");
    state.settings.fullScreenHideCursor = true;
    state.settings.scanLineMode = 2; // Mode1: row 0 is black, the pointer goes to row 1
    const QPoint away(700, 600);
    QCursor::setPos(away);
    ASSERT_TRUE(WaitFor([&] { return QCursor::pos() == away; }));
    window->Windows().EnterFullScreen();
    EXPECT_TRUE(WaitFor([&] { return QCursor::pos() == QPoint(0, 1); })) << QCursor::pos().y();
    EXPECT_EQ(window->Windows().FullScreen()->cursor().shape(), Qt::BlankCursor);
    window->Windows().TogglePanel(); // the panel shows: the pointer comes back
    EXPECT_TRUE(WaitFor([&] { return QCursor::pos() == away; }));
    EXPECT_NE(window->Windows().FullScreen()->cursor().shape(), Qt::BlankCursor);
    window->Windows().TogglePanel(); // hidden again: parked on row 0
    EXPECT_TRUE(WaitFor([&] { return QCursor::pos() == QPoint(0, 0); }));
    window->Windows().LeaveFullScreen();
    EXPECT_TRUE(WaitFor([&] { return QCursor::pos() == away; }));

    // Quitting in full screen gives the pointer back too.
    window->Windows().EnterFullScreen();
    ASSERT_TRUE(WaitFor([&] { return QCursor::pos() == QPoint(0, 1); }));
    bool ended = false;
    QObject::connect(window.get(), &QDialog::finished, [&] { ended = true; });
    state.requests.shared.quit = true;
    ASSERT_TRUE(WaitFor([&] { return ended; }));
    EXPECT_TRUE(WaitFor([&] { return QCursor::pos() == away; }));
}

TEST_F(X11FullScreenTest, TheCaptionRunsWhiteOnBlackInTheBandUnderThePicture)
{
    // A copy of the white clip with a caption title file beside it.
    const std::string clip = home.path().toStdString() + "/white.mpg";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(TestMedia() + "/white.mpg"),
                            QString::fromStdString(clip)));
    std::ofstream(home.path().toStdString() + "/white.txt") << "[00:00]字幕 Caption\r\n";
    StartPaused(clip);
    ASSERT_TRUE(state.points.indexTitlesLoaded);
    state.settings.captionOn = true;
    state.settings.fullScreenSizeMode = 5;
    state.settings.scanLineMode = 0;
    window->Windows().EnterFullScreen();
    // 1024 / 24 + 4 = 46 rows, below row 978; the text starts 3 rows down.
    const auto bandShows = [&] {
        const QImage shot = Screen();
        int white = 0;
        for (int y = 979; y < 1024; ++y)
            for (int x = 0; x < 1280; x += 2) {
                if (qGray(shot.pixel(x, y)) > 208)
                    ++white;
            }
        // The text covers a part of the band, not all of it (its edges are
        // smoothed grey); the picture above the band is white.
        return white > 100 && white < 45 * 640 / 2 && qGray(shot.pixel(5, 970)) > 208
               && qGray(shot.pixel(5, 1000)) < 48;
    };
    EXPECT_TRUE(WaitFor(bandShows));
    window->Windows().LeaveFullScreen();
}

// Additions to the picture's mouse and keys, as other players have them: a
// double click on the windowed picture goes full screen (a single click
// moves nothing: the drag starts past the drag distance, so the second
// click arrives), and Escape comes back.
TEST_F(X11FullScreenTest, ADoubleClickOnThePictureEntersAndEscapeLeaves)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        GTEST_SKIP() << "no xdotool to click with";
    keys.Install();
    StartPaused(TestMedia() + "/clip.mpg");
    VideoWindow* video = window->Windows().Video();
    ASSERT_TRUE(WaitFor([&] { return video->isVisible(); }));
    const QPoint before = video->pos();
    const QPoint at = video->mapToGlobal(QPoint(video->width() / 2, video->height() - 20));
    const auto x = [&](const QStringList& arguments) { QProcess::execute(xdotool, arguments); };

    x({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    EXPECT_FALSE(state.windows.fullScreen);
    EXPECT_EQ(video->pos(), before) << "a click is no drag";

    x({"click", "--repeat", "2", "--delay", "60", "1"});
    ASSERT_TRUE(WaitFor([&] { return state.windows.fullScreen; }));
    ASSERT_NE(window->Windows().FullScreen(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->Windows().FullScreen()->isActiveWindow(); }));

    x({"key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return !state.windows.fullScreen; }));
    EXPECT_EQ(window->Windows().FullScreen(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return video->isVisible() && video->pos() == before; }));
    // Windowed, Escape does nothing.
    x({"key", "Escape"});
    QTest::qWait(200);
    EXPECT_FALSE(state.windows.fullScreen);
}

} // namespace
