// The whole player on the real device: started with a clip on the command
// line, it opens it, shows the picture in the video window, follows the
// position and saves its list at quit.
#include "app/main_window.h"
#include "platform/key_state.h"
#include "platform/mpv_device.h"
#include "platform/picture_window.h"
#include "platform/wave_out.h"
#include "skin/video_window.h"
#include "support/test_media.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(PlayerStart, PlaysAClipFromTheCommandLineWithItsPictureAndSavesTheListAtQuit)
{
    // An empty TestMedia() ends the test here, before any player is built.
    ASSERT_FALSE(TestMedia().empty());
    // The temporary folder is removed when it goes out of scope; pointing the home variable at it
    // keeps the list file written at quit out of any real home and lets the test read it back.
    QTemporaryDir home;
    // The current directory is saved here and restored at the end, so the next test starts in the
    // same directory whatever the run left current.
    const QString cwd = QDir::currentPath();
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    {
        // These are declared before the window, so C++ destroys them after it.
        PlayerState state;
        KeyState keys;
        MpvDevice device;
        WaveOut waveOut;
        // The name has spaces, so the path must reach the device and the saved list whole.
        const std::string clip = TestMedia() + "/name with spaces.mpg";
        // The argument list mirrors main's: the program name, then the clip.
        MainWindow window(state, device, keys, waveOut, {"quenby", clip});
        window.InitDialog();

        bool ended = false;
        // The flag is set when the dialog finishes, which is how the quit below is seen to end the
        // run; the lambda captures by reference, and the flag lives as long as the window.
        QObject::connect(&window, &QDialog::finished, [&] { ended = true; });
        // Once past 500 ms the clip is open and playing, so its length, the window and the bar can
        // be checked.
        ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 500; }));
        EXPECT_EQ(state.media.lengthMs, 2970);
        EXPECT_EQ(state.media.lengthFrames, 74);
        // 0 means a file is open.
        EXPECT_EQ(state.transport.mediaClosed, 0);
        ASSERT_NE(window.Windows().Video(), nullptr);
        EXPECT_TRUE(window.Windows().Video()->isVisible());
        EXPECT_EQ(window.Windows().Video()->size(), QSize(320, 240)); // 100 %
        // Frames must have reached the picture, not just the window shown.
        EXPECT_GT(window.Windows().Video()->Picture()->FramesPresented(), 0u);
        // The knob has left its starting place at 0.
        EXPECT_GT(state.bar.positionKnobX, 0);
        EXPECT_GT(state.bar.titleTextWidths[0], 20); // the title was printed and measured

        // Played to its end, the list of one repeats: the clip opens again.
        ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 2500; }, 8000));
        // A position back under 1000 ms while a file is open shows a reopen rather than a stop.
        ASSERT_TRUE(WaitFor(
            [&] { return state.transport.positionMs < 1000 && !state.transport.mediaClosed; },
            8000));
        // With one entry, repeating can only come back to index 0.
        EXPECT_EQ(state.list.currentIndex, 0);
        // Without repeat the player stops at the end of the list.
        state.settings.repeatMode = false;
        ASSERT_TRUE(WaitFor([&] { return state.transport.mediaClosed; }, 8000));
        // The single entry at index 0 is shown as track 1.
        EXPECT_EQ(state.points.trackNumberShown, 1);

        // Quit goes through the shared request, not by closing the window; the finished signal
        // then sets ended.
        state.requests.shared.quit = true;
        ASSERT_TRUE(WaitFor([&] { return ended; }));
        // The list is read in binary, so the CRLF line ends come through as written.
        std::ifstream in(home.path().toStdString() + "/QB01.hen", std::ios::binary);
        std::stringstream list;
        list << in.rdbuf();
        // One line, the path exactly as given, ending in CRLF.
        EXPECT_EQ(list.str(), clip + "\r\n");
    }
    // This runs after the inner block, so the window is already gone.
    unsetenv("QUENBY_HOME");
    QDir::setCurrent(cwd);
}

TEST(PlayerStart, AFileThatDoesNotOpenIsPassedOverAndAListOfNothingButSuchStops)
{
    ASSERT_FALSE(TestMedia().empty());
    QTemporaryDir home;
    const QString cwd = QDir::currentPath();
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    // Each of the four failing files gets a fresh player in the same home.
    for (const char* name : {"empty.mpg", "truncated.mpg", "notmedia.mpg", "missing.mpg"}) {
        // Any failure names the file that caused it.
        SCOPED_TRACE(name);
        PlayerState state;
        KeyState keys;
        MpvDevice device;
        WaveOut waveOut;
        MainWindow window(state, device, keys, waveOut, {"quenby", TestMedia() + "/" + name});
        window.InitDialog();
        bool ended = false;
        QObject::connect(&window, &QDialog::finished, [&] { ended = true; });
        // A countdown above 0 shows the failure was noticed and the pause before passing over it
        // began.
        ASSERT_TRUE(WaitFor([&] { return state.transport.skipCountdownMs > 0; }));
        EXPECT_EQ(state.transport.mediaClosed, 1); // nothing open, PLAY not lit
        EXPECT_EQ(state.media.lengthMs, 0);
        EXPECT_EQ(state.bar.positionKnobX, 0);
        ASSERT_NE(window.Windows().Video(), nullptr);
        EXPECT_FALSE(window.Windows().Video()->isVisible()); // no picture, no window
        // The only entry failed: after the pause the player stays stopped
        // instead of trying it again and again.
        ASSERT_TRUE(WaitFor([&] { return state.transport.skipCountdownMs == 0; }, 5000));
        // The extra half second lets a late retry show up in the open count.
        QTest::qWait(500);
        // One open for the one entry: it was never tried again.
        EXPECT_EQ(window.Device().Opens(), 1u);
        EXPECT_EQ(state.transport.mediaClosed, 1);
        // No action is left queued either.
        EXPECT_EQ(state.requests.shared.action, Action::kNone);
        state.requests.shared.quit = true;
        ASSERT_TRUE(WaitFor([&] { return ended; }));
    }
    unsetenv("QUENBY_HOME");
    QDir::setCurrent(cwd);
}

TEST(PlayerStart, AListOfBadGoodAndBadEntriesPlaysTheGoodOneAndStops)
{
    ASSERT_FALSE(TestMedia().empty());
    QTemporaryDir home;
    const QString cwd = QDir::currentPath();
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    // The file order is bad, good, bad, so the good entry sits at index 1.
    const std::string bad1 = TestMedia() + "/empty.mpg", good = TestMedia() + "/clip.mpg",
                      bad2 = TestMedia() + "/notmedia.mpg";
    // The list is written before the player starts, so it is what the player loads.
    std::ofstream(home.path().toStdString() + "/QB01.hen", std::ios::binary) << bad1 << "\r\n"
                                                                             << good << "\r\n"
                                                                             << bad2 << "\r\n";
    {
        PlayerState state;
        KeyState keys;
        MpvDevice device;
        WaveOut waveOut;
        // There is no clip argument, so the entries come from the list in the home folder.
        MainWindow window(state, device, keys, waveOut, {"quenby"});
        window.InitDialog();
        // With repeat off, failing on the last entry ends the list instead of going round.
        state.settings.repeatMode = false;
        bool ended = false;
        QObject::connect(&window, &QDialog::finished, [&] { ended = true; });

        // Only the good entry can pass 500 ms, so this wait also proves the first one was passed
        // over.
        ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 500; }, 8000));
        EXPECT_EQ(state.list.currentIndex, 1);
        EXPECT_EQ(state.media.currentPath, good);
        // The good one plays to its end; the last fails and the list ends.
        ASSERT_TRUE(WaitFor([&] { return state.list.currentIndex == 2; }, 8000));
        // Both must hold: nothing open and no skip pending.
        ASSERT_TRUE(WaitFor(
            [&] { return state.transport.mediaClosed && state.transport.skipCountdownMs == 0; },
            8000));
        QTest::qWait(500);
        // Three opens, one per entry, with none retried.
        EXPECT_EQ(window.Device().Opens(), 3u);
        EXPECT_EQ(state.transport.mediaClosed, 1);
        state.requests.shared.quit = true;
        ASSERT_TRUE(WaitFor([&] { return ended; }));
    }
    unsetenv("QUENBY_HOME");
    QDir::setCurrent(cwd);
}

TEST(PlayerStart, TheCaptionLineFollowsThePositionThroughATitleFile)
{
    ASSERT_FALSE(TestMedia().empty());
    // The second folder holds the clip and a title file with the same base name beside it.
    QTemporaryDir home, folder;
    const QString cwd = QDir::currentPath();
    setenv("QUENBY_HOME", home.path().toLocal8Bit().constData(), 1);
    const std::string clip = folder.path().toStdString() + "/clip.mpg";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(TestMedia() + "/clip.mpg"),
                            QString::fromStdString(clip)));
    // Three bracketed lines give captions from 600, 1400 and 2200 ms; the fourth line has no
    // bracket.
    std::ofstream(folder.path().toStdString() + "/clip.txt", std::ios::binary)
        << "[00:00:600]Alpha\r\n[00:01:400]Bravo\r\nnot a title\r\n[00:02:200]Charlie\r\n";
    {
        PlayerState state;
        KeyState keys;
        MpvDevice device;
        WaveOut waveOut;
        MainWindow window(state, device, keys, waveOut, {"quenby", clip});
        window.InitDialog();
        bool ended = false;
        QObject::connect(&window, &QDialog::finished, [&] { ended = true; });

        ASSERT_TRUE(WaitFor([&] { return state.transport.positionMs > 0; }));
        EXPECT_EQ(state.points.indexTitlesLoaded, 1);
        // Four points: the empty caption before 600 ms and the three titled lines; the line
        // without a bracket adds none.
        EXPECT_EQ(state.points.indexPointCount, 4);
        // For example, 1000 ms gives "Alpha" and 2200 ms gives "Charlie"; below 600 ms the caption
        // is empty.
        const auto expected = [](int ms) {
            return ms < 600 ? "" : ms < 1400 ? "Alpha" : ms < 2200 ? "Bravo" : "Charlie";
        };
        // Every poll until the end: the caption of the line whose span holds
        // the position (a poll right on a start may still show the line before).
        std::vector<std::string> shown;
        // Starting at -1 makes the first poll always counted.
        int lastPoll = -1;
        ASSERT_TRUE(WaitFor(
            [&] {
                const int ms = state.transport.positionMs;
                // Only a new position is checked, so a repeated poll of the same value is not
                // recorded twice.
                if (ms != lastPoll) {
                    lastPoll = ms;
                    const std::string caption =
                        window.Index().titleLines.at(state.points.indexPointCursor);
                    // A caption that lags by one 40 ms step is accepted: at 1420 ms, "Alpha"
                    // passes because expected(1380) is "Alpha".
                    if (caption != expected(ms)) {
                        EXPECT_EQ(caption, expected(ms - 40)) << "at " << ms;
                    }
                    // Only changes are recorded, so the sequence shows each caption once, in
                    // order.
                    if (shown.empty() || shown.back() != caption)
                        shown.push_back(caption);
                }
                // Polling stops at 2500 ms, after Charlie's start at 2200.
                return ms >= 2500;
            },
            8000));
        // No caption may be skipped or come back out of order.
        EXPECT_EQ(shown, (std::vector<std::string>{"", "Alpha", "Bravo", "Charlie"}));

        state.requests.shared.quit = true;
        ASSERT_TRUE(WaitFor([&] { return ended; }));
    }
    unsetenv("QUENBY_HOME");
    QDir::setCurrent(cwd);
}

} // namespace
