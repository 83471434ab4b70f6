// Which renderer the media device picks.
#include "platform/mpv_device.h"
#include "platform/render_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Returns a fixed renderer name, or nothing when no context can be made, and counts how often it
// was asked.
struct Probe {
    std::optional<std::string> renderer;
    int calls = 0;
    std::optional<std::string> operator()()
    {
        ++calls;
        return renderer;
    }
};

RenderPath Choose(const char* forced, const char* platform, Probe& probe)
{
    // Probe is captured by reference, so its count adds up across every Choose call on it.
    return ChooseRenderPath(forced, platform, [&] { return probe(); });
}

TEST(RenderChoice, SoftwareRasterizersAreRecognised)
{
    // These names carry version and bit suffixes, so recognition must not need the whole string to
    // match.
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa swrast",
                            "Apple Software Renderer", "Software Rasterizer"})
        EXPECT_TRUE(IsSoftwareRasterizer(cpu)) << cpu;
    // The Radeon string contains LLVM too, yet must not be taken for a software rasterizer.
    for (const char* gpu :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1080/PCIe/SSE2",
          "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)"})
        EXPECT_FALSE(IsSoftwareRasterizer(gpu)) << gpu;
}

TEST(RenderChoice, OnX11TheEngineDrawsByItselfWithoutAnOpenGlProbe)
{
    Probe gpu{std::string("Mesa Intel(R) UHD Graphics 620")};
    // On xcb, an empty, explicit or unknown forced value all give Engine.
    for (const char* forced : {"", "engine", "bogus"})
        EXPECT_EQ(Choose(forced, "xcb", gpu), RenderPath::Engine) << forced;
    EXPECT_EQ(gpu.calls, 0); // the OpenGL stack is not loaded for nothing
    // "sw" is followed even on X11, still without probing.
    EXPECT_EQ(Choose("sw", "xcb", gpu), RenderPath::Software);
    EXPECT_EQ(gpu.calls, 0);
}

TEST(RenderChoice, OpenGlOnlyOnAHardwareRenderer)
{
    Probe gpu{std::string("Mesa Intel(R) UHD Graphics 620")};
    // Without forcing on Wayland, the probe decides: a hardware name gives OpenGL, while a
    // software rasterizer or no context gives Software.
    EXPECT_EQ(Choose("", "wayland", gpu), RenderPath::OpenGL);
    Probe cpu{std::string("llvmpipe (LLVM 15.0.6, 256 bits)")};
    EXPECT_EQ(Choose("", "wayland", cpu), RenderPath::Software);
    Probe none{std::nullopt};
    EXPECT_EQ(Choose("", "wayland", none), RenderPath::Software);
}

TEST(RenderChoice, ForcingWinsWhereAContextCanBeMade)
{
    Probe cpu{std::string("llvmpipe (LLVM 15.0.6, 256 bits)")};
    // Forced "gl" takes OpenGL even on llvmpipe, but falls back to Software when no context is
    // made.
    EXPECT_EQ(Choose("gl", "xcb", cpu), RenderPath::OpenGL);
    Probe none{std::nullopt};
    EXPECT_EQ(Choose("gl", "xcb", none), RenderPath::Software);
    Probe gpu{std::string("NVIDIA GeForce GTX 1080/PCIe/SSE2")};
    EXPECT_EQ(Choose("sw", "wayland", gpu), RenderPath::Software);
    EXPECT_EQ(gpu.calls, 0); // no context is made for nothing
    // An unknown forced value is ignored, leaving the Wayland default of OpenGL on hardware.
    EXPECT_EQ(Choose("bogus", "wayland", gpu), RenderPath::OpenGL);
}

TEST(RenderChoice, NeverOpenGlWithoutADisplay)
{
    // The empty platform name counts as no display too.
    for (const char* platform : {"offscreen", "minimal", ""}) {
        Probe gpu{std::string("NVIDIA GeForce GTX 1080/PCIe/SSE2")};
        EXPECT_EQ(Choose("gl", platform, gpu), RenderPath::Software) << platform;
        EXPECT_EQ(gpu.calls, 0) << platform;
    }
}

TEST(RenderChoice, TheDeviceRendersInMemoryOnTheOffscreenPlatformEvenWhenForced)
{
    // getenv returns null when the variable is unset, so the test stops before building a path.
    const char* media = std::getenv("QUENBY_TEST_MEDIA");
    ASSERT_NE(media, nullptr) << "QUENBY_TEST_MEDIA is not set";
    // The variable is set only while the device is built and is unset right after, so later tests
    // never see it.
    setenv("QUENBY_RENDER", "gl", 1);
    MpvDevice device;
    unsetenv("QUENBY_RENDER");
    EXPECT_FALSE(device.UsesOpenGL());
    // And it works.
    EXPECT_EQ(
        device.send("open \"" + std::string(media) + "/clip.mpg\" type mpegvideo alias movie", 256),
        "");
    // The destination reports the clip's picture at 0,0, 320 by 240.
    EXPECT_EQ(device.send("where movie destination", 256), "0 0 320 240");
}

} // namespace

// Hardware decoding where the engine's GPU renderer draws; software where
// the CPU draws the frames anyway. By platform, the OpenGL renderer found
// and, on X11, the engine's own output driver.
TEST(RenderChoice, HardwareDecodingWhereTheEnginesGpuOutputDraws)
{
    const struct {
        const char* platform;
        const char* renderer; // nullptr: no OpenGL context
        const char* driver;   // the engine's own output on X11
        const char* hwdec;
    } cases[] = {
        {"xcb", nullptr, "gpu", "auto-safe"}, // direct rendering
        {"xcb", nullptr, "x11", "no"},        // Xvfb, a remote display
        {"wayland", "AMD Radeon RX 6600", "", "auto-safe"},
        {"wayland", "llvmpipe (LLVM 15.0.6, 256 bits)", "", "no"},
        {"wayland", nullptr, "", "no"},
        {"offscreen", "AMD Radeon RX 6600", "", "no"},
    };
    // Forcing is left empty, so only the platform and the probe decide the path.
    for (const auto& c : cases) {
        const RenderPath path =
            ChooseRenderPath("", c.platform, [&]() -> std::optional<std::string> {
                if (c.renderer == nullptr)
                    return std::nullopt;
                return std::string(c.renderer);
            });
        // On xcb the path alone does not decide: driver "gpu" gives "auto-safe", while "x11" gives
        // "no".
        EXPECT_EQ(HardwareDecoding(path, c.driver), c.hwdec)
            << c.platform << " " << (c.renderer ? c.renderer : "-") << " " << c.driver;
    }
}
