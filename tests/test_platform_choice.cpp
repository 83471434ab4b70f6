// Which of Qt's platforms the player runs on: the session's X server where
// there is one, Wayland only without it, and Qt's -platform option first.
#include "platform/platform_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case passes ChoosePlatform a command-line platform, an environment platform, and whether an
// X server and a Wayland display exist; nativeWayland should be true only when a Wayland platform
// is picked.
TEST(PlatformChoice, XWaylandFirstUnlessTheCommandLineSaysOtherwise)
{
    struct Case {
        const char* what;
        const char* commandLine;
        const char* environment;
        bool xServer;
        bool wayland;
        const char* platform;
        bool nativeWayland;
    };
    // With an X server, an environment request for Wayland, even first in a list such as
    // "wayland;xcb", still gives xcb; only the command line gets Wayland then, and other names
    // such as offscreen pass through.
    const Case cases[] = {
        {"an X11 desktop", "", "", true, false, "xcb", false},
        {"a Wayland session with XWayland", "", "", true, true, "xcb", false},
        {"... that asks Qt for Wayland", "", "wayland", true, true, "xcb", false},
        {"... for Wayland, then X11", "", "wayland;xcb", true, true, "xcb", false},
        {"... on the command line", "wayland", "", true, true, "wayland", true},
        {"another platform named", "", "offscreen", true, false, "offscreen", false},
        {"the command line over the environment", "xcb", "offscreen", true, false, "xcb", false},
        {"Wayland without an X server", "", "", false, true, "wayland", true},
        {"... asked for by name", "", "wayland-egl", false, true, "wayland-egl", true},
        {"no display at all: Qt (and the display check) say so", "", "", false, false, "", false},
    };
    for (const Case& c : cases) {
        const PlatformChoice choice =
            ChoosePlatform(c.commandLine, c.environment, c.xServer, c.wayland);
        EXPECT_EQ(choice.platform, c.platform) << c.what;
        EXPECT_EQ(choice.nativeWayland, c.nativeWayland) << c.what;
    }
}

TEST(PlatformChoice, QtsPlatformOptionIsFoundInEachOfItsForms)
{
    // arguments is taken by value, so the pointers from data() stay valid until PlatformArgument
    // returns; argv has no terminating null.
    const auto find = [](std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        return PlatformArgument(int(argv.size()), argv.data());
    };
    EXPECT_EQ(find({"quenby", "-platform", "wayland", "/m/a.mpg"}), "wayland");
    EXPECT_EQ(find({"quenby", "--platform", "xcb"}), "xcb");
    EXPECT_EQ(find({"quenby", "-platform=offscreen"}), "offscreen");
    // Only a whole argument counts as the option; a path that merely contains it does not.
    EXPECT_EQ(find({"quenby", "/m/-platform.mpg"}), "");
    EXPECT_EQ(find({"quenby", "-platform"}), ""); // no value: Qt's to complain about
    EXPECT_EQ(find({"quenby"}), "");
}

} // namespace
