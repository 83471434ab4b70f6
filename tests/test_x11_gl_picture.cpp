// The media device rendering with OpenGL (forced, as the X server of the
// tests has only a software rasterizer) shows the same pictures as with the
// software renderer. clip.mpg is 320x240, 25 fps, 75 frames, each frame
// carrying its number in binary in eight 40x40 blocks along the bottom edge.
#include "platform/mpv_device.h"
#include "platform/picture_window.h"
#include "platform/render_choice.h"
#include "support/media_frames.h"
#include "support/test_media.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// True when every pixel of the area, its right and bottom edges included, has a grey value of
// exactly 0; an empty area gives true.
bool AllBlack(const QImage& picture, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) != 0)
                return false;
    return true;
}

// Mean difference per colour channel of two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b)
{
    // Sums the absolute red, green and blue differences of each pixel pair, then divides by three
    // per pixel, so every pixel off by 12 in one channel gives 4.0. Pixels are read from b at a's
    // coordinates, so b must be at least a's size.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                   + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// The renderer of a context sharing with the widgets, as the device makes
// one; nothing when there is none.
std::optional<std::string> SharedContextRenderer()
{
    // Without a global share context there is nothing to share with, which SetUp and the GlChoice
    // test turn into a skip.
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (!shared)
        return std::nullopt;
    // The context and the offscreen surface take the shared context's format, so that the surface
    // can be made current with the context.
    QOpenGLContext context;
    context.setShareContext(shared);
    context.setFormat(shared->format());
    QOffscreenSurface surface;
    surface.setFormat(shared->format());
    surface.create();
    // Any failure to create or make current means no renderer name is returned.
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    // glGetString can return null; that gives an empty name rather than a crash.
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    // Released before the context and the surface are destroyed at the end of the scope.
    context.doneCurrent();
    return renderer;
}

// Devices and picture windows choose how to draw when they are made.
template <typename T>
std::unique_ptr<T> MadeWith(const char* render)
{
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    const char* before = std::getenv("QUENBY_RENDER");
    const std::string restore = before ? before : "";
    setenv("QUENBY_RENDER", render, 1);
    auto made = std::make_unique<T>();
    // Puts the variable back as it was, or unsets it, so objects made later, and the GlChoice
    // test, see the environment unchanged.
    if (before)
        setenv("QUENBY_RENDER", restore.c_str(), 1);
    else
        unsetenv("QUENBY_RENDER");
    return made;
}

class GlPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so the skip happens before any device is made.
        renderer_ = SharedContextRenderer();
        if (!renderer_) {
            GTEST_SKIP()
                << "no OpenGL context sharing with the widgets can be made on this display";
        }
        const char* media = std::getenv("QUENBY_TEST_MEDIA");
        ASSERT_NE(media, nullptr) << "QUENBY_TEST_MEDIA is not set";
        device_ = MadeWith<MpvDevice>("gl");
        // Failing here means a shared context exists, yet the device fell back to rendering in
        // memory.
        ASSERT_TRUE(device_->UsesOpenGL())
            << "a context can be made, yet the device renders in memory";
        window_ = MadeWith<PictureWindow>("gl");
        // The clip's own size, so the strip at rows 200 to 239 is the row of number blocks at the
        // bottom of the frame.
        window_->resize(320, 240);
        window_->show();
    }

    void TearDown() override
    {
        window_.reset();
        device_.reset();
    }

    std::string Send(const std::string& command) { return device_->send(command, 256); }
    std::string Attach(PictureWindow& window)
    {
        return Send("window movie handle " + std::to_string(window.Handle()));
    }

    std::optional<std::string> renderer_;
    // Every command below refers to the clip by the alias movie.
    const std::string kOpenClip =
        "open \"" + TestMedia() + "/clip.mpg\" type mpegvideo alias movie";
    std::unique_ptr<MpvDevice> device_;
    std::unique_ptr<PictureWindow> window_;
};

TEST_F(GlPictureTest, ExactFramesAppearRightWayUp)
{
    Send(kOpenClip);
    Send("set movie time format frames");
    const qulonglong handle = window_->Handle();
    EXPECT_EQ(Attach(*window_), "");
    const QRect strip(0, 200, 320, 40);
    // Out of order, with the first and the last of the 75 frames, so both forward and backward
    // seeks are checked. A picture drawn upside down would put the blocks at the top, and the
    // strip would not read as the frame number.
    for (int frame : {10, 37, 0, 74, 1, 49}) {
        SCOPED_TRACE(frame);
        Send("seek movie to " + std::to_string(frame));
        EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(window_->Picture(), strip) == frame; }))
            << "shows frame " << FrameNumberIn(window_->Picture(), strip);
    }
    // Drawing with OpenGL leaves the window where the player found it.
    EXPECT_EQ(window_->Handle(), handle);
    // The handle still looks up the same window object after OpenGL drawing.
    EXPECT_EQ(PictureWindow::FromHandle(handle), window_.get());
}

TEST_F(GlPictureTest, CropIntoADestinationWithBlackAroundAsInSoftware)
{
    auto software = MadeWith<MpvDevice>("sw");
    ASSERT_FALSE(software->UsesOpenGL());
    auto softwareWindow = MadeWith<PictureWindow>("sw");
    softwareWindow->resize(320, 240);
    // The source crops the 320 x 40 block strip; the destination stretches it to 160 x 100 at (10,
    // 20), halving its width and making it 2.5 times taller.
    const std::string commands[] = {
        kOpenClip,
        "set movie time format frames",
        "seek movie to 37",
        "put movie source at 0 200 320 40",
        "put movie destination at 10 20 160 100",
    };
    for (const std::string& command : commands) {
        Send(command);
        software->send(command, 256);
    }
    Attach(*window_);
    software->send("window movie handle " + std::to_string(softwareWindow->Handle()), 256);

    // The crop holds only the blocks, so the whole destination reads as frame 37.
    const QRect stretched(10, 20, 160, 100);
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(window_->Picture(), stretched) == 37; }));
    EXPECT_TRUE(WaitFor([&] { return FrameNumberIn(softwareWindow->Picture(), stretched) == 37; }));
    const QImage gl = window_->Picture(), sw = softwareWindow->Picture();
    ASSERT_EQ(gl.size(), sw.size());
    // Black above row 20, from row 120 (20 + 100) down, left of column 10, and from column 170 (10
    // + 160) to the right edge.
    EXPECT_TRUE(AllBlack(gl, QRect(0, 0, 320, 20)));
    EXPECT_TRUE(AllBlack(gl, QRect(0, 120, 320, 120)));
    EXPECT_TRUE(AllBlack(gl, QRect(0, 0, 10, 240)));
    EXPECT_TRUE(AllBlack(gl, QRect(170, 0, 150, 240)));
    // The two scalers differ a little at edges, not in what goes where.
    EXPECT_LT(MeanDifference(gl, sw), 4.0);
}

TEST_F(GlPictureTest, PausedPictureFollowsANewWindowAndDetachingLeavesBlack)
{
    Send(kOpenClip);
    Send("set movie time format frames");
    Send("seek movie to 20");
    Attach(*window_);
    const QRect strip(0, 200, 320, 40);
    ASSERT_TRUE(WaitFor([&] { return FrameNumberIn(window_->Picture(), strip) == 20; }));

    auto made = MadeWith<PictureWindow>("gl");
    PictureWindow& other = *made;
    other.resize(640, 480);
    other.show();
    EXPECT_EQ(Attach(other), "");
    EXPECT_TRUE(
        WaitFor([&] { return FrameNumberIn(other.Picture(), QRect(0, 200, 320, 40)) == 20; }));
    // The first window, no longer attached, is cleared to black.
    EXPECT_TRUE(WaitFor([&] { return AllBlack(window_->Picture(), window_->rect()); }));

    // Detaching from every window leaves the last one black too.
    Send("window movie handle default");
    EXPECT_TRUE(WaitFor([&] { return AllBlack(other.Picture(), other.rect()); }));
}

TEST_F(GlPictureTest, FramesFlowWithAndWithoutAWindow)
{
    Send(kOpenClip);
    Attach(*window_);
    const quint64 before = window_->FramesPresented();
    Send("play movie");
    EXPECT_TRUE(WaitFor([&] { return window_->FramesPresented() >= before + 5; }));
    // Untaken frames would hold the engine up; taken, it reaches the end.
    Send("window movie handle default");
    // 75 frames at 25 fps take 3 s to play; the wait allows 10 s to reach the stopped mode.
    EXPECT_TRUE(WaitFor([&] { return Send("status movie mode") == "stopped"; }, 10000));
}

TEST_F(GlPictureTest, AnOpenGlWindowShowsFramesRenderedInMemory)
{
    // As where the device's OpenGL renderer could not be made.
    device_ = MadeWith<MpvDevice>("sw");
    Send(kOpenClip);
    Send("set movie time format frames");
    Send("seek movie to 42");
    Attach(*window_);
    EXPECT_TRUE(
        WaitFor([&] { return FrameNumberIn(window_->Picture(), QRect(0, 200, 320, 40)) == 42; }));
}

TEST(GlChoice, OnItsOwnTheDeviceUsesOpenGlOnlyOnAHardwareRenderer)
{
    const std::optional<std::string> renderer = SharedContextRenderer();
    if (!renderer) {
        GTEST_SKIP() << "no OpenGL context sharing with the widgets can be made on this display";
    }
    // Unset, so the device chooses by itself. It is expected to use OpenGL exactly when the
    // renderer is not a software rasterizer, so false on the test server's rasterizer.
    unsetenv("QUENBY_RENDER");
    MpvDevice device;
    EXPECT_EQ(device.UsesOpenGL(), !IsSoftwareRasterizer(*renderer)) << *renderer;
}

} // namespace
