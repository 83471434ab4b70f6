// Subtitles in the picture the engine draws on a real X server, read back
// from the screen: a side file's words and a film's styled ASS track show
// at the picture's foot, go when hidden, and rise when placed higher (as
// above a full-screen mask). black.mpg and side.mpg are black, 320x240.
#include "platform/mpv_device.h"
#include "platform/picture_window.h"
#include "support/broadcast_captions.h"
#include "support/test_media.h"
#include "support/wait_for.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Pixels of the area brighter than the black picture, and of them the
// yellow ones (the ASS style's colour).
struct Ink {
    int bright = 0;
    int yellow = 0;
};

Ink InkIn(const QImage& picture, const QRect& area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qGray(p) > 100) {
                ++ink.bright;
                if (qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) < 100)
                    ++ink.yellow;
            }
        }
    }
    return ink;
}

class SubtitlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("QUENBY_RENDER");
        // No language asked for: the film's default track is chosen.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "C", 1);
        device_ = std::make_unique<MpvDevice>();
        if (!device_->DrawsItself())
            GTEST_SKIP() << "the engine does not draw by itself on this display";
        window_ = std::make_unique<PictureWindow>();
        window_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window_->setGeometry(100, 300, 320, 240);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void Open(const std::string& name)
    {
        Send("open \"" + TestMedia() + "/" + name + "\" type mpegvideo alias movie");
        Send("window movie handle " + std::to_string(window_->Handle()));
        Send("seek movie to 1000");
    }
    std::string Send(const std::string& command) { return device_->send(command, 256); }

    const QRect kTop{0, 0, 320, 80};
    const QRect kMiddle{0, 80, 320, 80};
    const QRect kFoot{0, 160, 320, 80};
    std::unique_ptr<MpvDevice> device_;
    std::unique_ptr<PictureWindow> window_;
};

TEST_F(SubtitlesTest, ASideFilesWordsShowAtTheFootGoWhenHiddenAndRiseWhenPlaced)
{
    Open("side.mpg");
    EXPECT_TRUE(WaitFor([&] { return InkIn(window_->Picture(), kFoot).bright > 50; }));
    EXPECT_EQ(InkIn(window_->Picture(), kTop).bright, 0);

    // Above a mask over the lower half: the words sit at half the height.
    device_->PlaceSubtitles(50);
    Send("seek movie to 1200");
    EXPECT_TRUE(WaitFor([&] {
        const QImage picture = window_->Picture();
        return InkIn(picture, kMiddle).bright > 50 && InkIn(picture, kFoot).bright == 0;
    }));

    device_->ShowSubtitles(false);
    Send("seek movie to 1400");
    EXPECT_TRUE(WaitFor([&] {
        const QImage picture = window_->Picture();
        return InkIn(picture, QRect(0, 0, 320, 240)).bright == 0;
    }));
}

TEST_F(SubtitlesTest, AFilmsAssTrackKeepsItsStyle)
{
    Open("tracks.mkv"); // no language asked: the ASS track flagged default
    EXPECT_TRUE(WaitFor([&] { return InkIn(window_->Picture(), kFoot).yellow > 50; }));
    // The next track, the Japanese SRT, is white.
    EXPECT_EQ(device_->NextTrack(TrackKind::kSubtitle).title, "日本語");
    Send("seek movie to 1200");
    EXPECT_TRUE(WaitFor([&] {
        const Ink ink = InkIn(window_->Picture(), kFoot);
        return ink.bright > 50 && ink.yellow == 0;
    }));
}

// Broadcast captions (ARIB STD-B24) written into a transport stream: with
// no language and no default flag they are still chosen, shown at the foot,
// stepped through with the others and named.
TEST_F(SubtitlesTest, BroadcastCaptionsAreChosenShownAndNamed)
{
    QTemporaryDir folder;
    const std::string file = folder.path().toStdString() + "/captions.ts";
    ASSERT_TRUE(broadcast_captions::Write(TestMedia() + "/black.ts", file));
    Send("open \"" + file + "\" type mpegvideo alias movie");
    Send("window movie handle " + std::to_string(window_->Handle()));
    const std::string notice = device_->TakeNotice();
    if (!notice.empty()) {
        EXPECT_NE(notice.find("libavcodec-extra"), std::string::npos) << notice;
        EXPECT_EQ(device_->TakeNotice(), ""); // once
        GTEST_SKIP() << "the engine has no decoder for broadcast captions";
    }
    Send("play movie");
    EXPECT_TRUE(WaitFor([&] { return InkIn(window_->Picture(), kFoot).bright > 50; }));
    EXPECT_EQ(InkIn(window_->Picture(), kTop).bright, 0);
    // The only track: past it subtitles go off, then it comes back, named.
    EXPECT_TRUE(device_->NextTrack(TrackKind::kSubtitle).off);
    EXPECT_EQ(device_->NextTrack(TrackKind::kSubtitle).title, "放送字幕");
}

} // namespace
