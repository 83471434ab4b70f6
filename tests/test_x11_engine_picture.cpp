// The engine's own video output on a real X server (the device's choice on
// X11): the picture it draws into the picture window, read back from the
// screen, is the frame asked for, cropped and placed as asked, follows a new
// window, and leaves black behind it. clip.mpg is 320x240, 25 fps, 75 frames,
// each frame carrying its number in binary in eight 40x40 blocks along the
// bottom edge.
#include "platform/mpv_device.h"
#include "platform/picture_window.h"
#include "support/media_frames.h"
#include "support/test_media.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

bool AllBlack(const QImage& picture, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) > 16)
                return false;
    return true;
}

int ThreadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

class EnginePictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("QUENBY_RENDER");
        device_ = std::make_unique<MpvDevice>();
        if (!device_->DrawsItself()) {
            GTEST_SKIP() << "the engine does not draw by itself on this display";
        }
        window_ = Shown(kLeft, kTop, 320, 240);
    }

    // Picture windows side by side, away from the corner where other
    // windows open, so that what the screen shows of one is not another's.
    static constexpr int kLeft = 100, kTop = 300;
    static std::unique_ptr<PictureWindow> Shown(int x, int y, int w, int h)
    {
        auto window = std::make_unique<PictureWindow>();
        window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window->setGeometry(x, y, w, h);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    std::string Send(const std::string& command) { return device_->send(command, 256); }
    std::string Attach(PictureWindow& window)
    {
        return Send("window movie handle " + std::to_string(window.Handle()));
    }

    const std::string kOpenClip =
        "open \"" + TestMedia() + "/clip.mpg\" type mpegvideo alias movie";
    const QRect kStrip{0, 200, 320, 40};
    std::unique_ptr<MpvDevice> device_;
    std::unique_ptr<PictureWindow> window_;
};

TEST_F(EnginePictureTest, ExactFramesAppear)
{
    Send(kOpenClip);
    Send("set movie time format frames");
    EXPECT_EQ(Attach(*window_), "");
    for (int frame : {10, 37, 0, 74, 1, 49}) {
        SCOPED_TRACE(frame);
        Send("seek movie to " + std::to_string(frame));
        EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(window_->Picture(), kStrip) == frame; }))
            << "shows frame " << FrameNumberIn(window_->Picture(), kStrip);
    }
}

TEST_F(EnginePictureTest, CropIntoADestinationWithBlackAround)
{
    Send(kOpenClip);
    Send("set movie time format frames");
    Send("seek movie to 37");
    Send("put movie source at 0 200 320 40");
    Send("put movie destination at 10 20 160 100");
    Attach(*window_);
    const QRect stretched(10, 20, 160, 100);
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(window_->Picture(), stretched) == 37; }));
    const QImage picture = window_->Picture();
    EXPECT_TRUE(AllBlack(picture, QRect(0, 0, 320, 20)));
    EXPECT_TRUE(AllBlack(picture, QRect(0, 120, 320, 120)));
    EXPECT_TRUE(AllBlack(picture, QRect(0, 0, 10, 240)));
    EXPECT_TRUE(AllBlack(picture, QRect(170, 0, 150, 240)));

    // The window's own buffer under the picture is never written: a large
    // picture costs no second copy of its pixels in the process.
    QImage drawn(window_->size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    window_->render(&drawn);
    EXPECT_EQ(drawn.pixel(10, 20), qRgb(255, 255, 255));
    EXPECT_EQ(drawn.pixel(169, 119), qRgb(255, 255, 255));
    EXPECT_EQ(drawn.pixel(9, 20), qRgb(0, 0, 0));
    EXPECT_EQ(drawn.pixel(170, 119), qRgb(0, 0, 0));
    // Given up, the whole window is black again.
    Send("window movie handle default");
    EXPECT_TRUE(WaitFor([&] {
        drawn.fill(Qt::white);
        window_->render(&drawn);
        return AllBlack(drawn, drawn.rect());
    }));
}

TEST_F(EnginePictureTest, PausedPictureFollowsANewWindowAndDetachingLeavesBlack)
{
    Send(kOpenClip);
    Send("set movie time format frames");
    Send("seek movie to 20");
    Attach(*window_);
    ASSERT_TRUE(WaitFor([&] { return FrameNumberIn(window_->Picture(), kStrip) == 20; }));

    auto other = Shown(kLeft + 400, kTop, 640, 480);
    EXPECT_EQ(Attach(*other), "");
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(other->Picture(), kStrip) == 20; }));
    EXPECT_TRUE(WaitFor([&] { return AllBlack(window_->Picture(), window_->rect()); }));

    Send("window movie handle default");
    EXPECT_TRUE(WaitFor([&] { return AllBlack(other->Picture(), other->rect()); }));
}

// What happens to the windows inside a picture window, as another client
// of the server sees it.
class ChildWatch {
public:
    explicit ChildWatch(const PictureWindow& window) : connection_(xcb_connect(nullptr, nullptr))
    {
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, static_cast<xcb_window_t>(window.Handle()),
                                     XCB_CW_EVENT_MASK, &events);
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~ChildWatch() { xcb_disconnect(connection_); }
    // Whether a child was taken out (unmapped or reparented) since the last look.
    bool ChildLeft()
    {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        bool left = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const int type = event->response_type & 0x7f;
            left = left || type == XCB_UNMAP_NOTIFY || type == XCB_REPARENT_NOTIFY;
            std::free(event);
        }
        return left;
    }

private:
    xcb_connection_t* connection_;
};

TEST_F(EnginePictureTest, AWindowGivenStraightBackKeepsThePictureInIt)
{
    Send(kOpenClip);
    Send("set movie time format frames");
    Send("seek movie to 20");
    Attach(*window_);
    ASSERT_TRUE(WaitFor([&] { return FrameNumberIn(window_->Picture(), kStrip) == 20; }));
    ChildWatch watch(*window_);

    // As a new layout does it: the picture is never taken out, so it never
    // goes black.
    Send("window movie handle default");
    Attach(*window_);
    Send("put movie destination at 0 0 320 240");
    QTest::qWait(50);
    EXPECT_FALSE(watch.ChildLeft());
    EXPECT_EQ(FrameNumberIn(window_->Picture(), kStrip), 20);

    // Given up with something else next, it leaves before that is done.
    Send("window movie handle default");
    Send("status movie mode");
    EXPECT_TRUE(watch.ChildLeft());
}

TEST_F(EnginePictureTest, AWindowClosedWhilePlayingLeavesNothingBehind)
{
    const int threadsBefore = ThreadCount();
    Send(kOpenClip);
    Attach(*window_);
    Send("play movie");
    ASSERT_TRUE(WaitFor([&] { return FrameNumberIn(window_->Picture(), kStrip) > 5; }));
    // The window goes while the engine draws into it: the picture leaves it
    // first and plays on, unseen, to the end.
    window_.reset();
    EXPECT_TRUE(WaitFor([&] { return Send("status movie mode") == "stopped"; }, 10000));
    auto next = Shown(kLeft, kTop, 320, 240);
    Send("set movie time format frames");
    Send("seek movie to 30");
    EXPECT_EQ(Attach(*next), "");
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(next->Picture(), kStrip) == 30; }));
    next.reset();
    device_.reset();
    EXPECT_TRUE(WaitFor([&] { return ThreadCount() <= threadsBefore; }, 5000))
        << ThreadCount() << " threads, " << threadsBefore << " before";
}

// The field-flicker clip (interlaced.mpg: the top field white, the bottom
// one black, swapping every frame) shows a white row under every black one
// when woven, and flat pictures when deinterlaced.
TEST_F(EnginePictureTest, InterlacedPicturesAreDeinterlacedUnlessTurnedOff)
{
    // Of the rows down the middle: how many differ sharply from the next,
    // or -1 while the picture is not there yet (all black).
    const auto edges = [&] {
        const QImage picture = window_->Picture();
        int changes = 0, lit = 0;
        for (int y = 20; y < 220; ++y) {
            const int here = qGray(picture.pixel(160, y)), next = qGray(picture.pixel(160, y + 1));
            lit += here > 160 ? 1 : 0;
            changes += (here > 160) != (next > 160) && std::abs(here - next) > 96 ? 1 : 0;
        }
        return lit == 0 ? -1 : changes;
    };
    // Twice on: the first file's deinterlaced pictures must not hide that
    // the next one is interlaced.
    for (const bool on : {true, true, false}) {
        SCOPED_TRACE(on ? "deinterlaced" : "woven");
        device_->Deinterlace(on);
        Send("open \"" + TestMedia() + "/interlaced.mpg\" type mpegvideo alias movie");
        Attach(*window_);
        Send("play movie");
        ASSERT_TRUE(WaitFor([&] { return edges() >= 0; }));
        if (!on) {
            EXPECT_TRUE(WaitFor([&] { return edges() > 150; })) << edges();
        } else {
            // Every picture while it plays (the first one shown may still
            // be the decoder's own, woven).
            QTest::qWait(200);
            for (int i = 0; i < 10; ++i, QTest::qWait(40))
                EXPECT_LT(edges(), 4);
        }
        Send("close movie");
    }
}

} // namespace
