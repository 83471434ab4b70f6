/*
 * Picks the Qt platform from a -platform option, QT_QPA_PLATFORM and which display servers answer,
 * then writes the pick back to QT_QPA_PLATFORM so that Qt and the rest of the player read the same
 * name. ChoosePlatform only weighs the four values it is given; ApplyPlatformChoice gathers them
 * from the arguments and the environment, and must run before the application object reads the
 * variable.
 */
#include "platform/platform_choice.h"

#include "platform/display_check.h"
#include "platform/log.h"

#include <cstdlib>

namespace {
bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

PlatformChoice ChoosePlatform(std::string_view commandLine, std::string_view environment,
                              bool xServer, bool wayland)
{
    PlatformChoice choice;
    if (!commandLine.empty()) {
        choice.platform = std::string(commandLine);
    } else if (!environment.empty() && !StartsWith(environment, "wayland")) {
        choice.platform = std::string(environment); // offscreen, xcb, vnc ...
    } else if (xServer) {
        choice.platform = "xcb";
    } else if (wayland || !environment.empty()) {
        choice.platform = environment.empty() ? "wayland" : std::string(environment);
    }
    choice.nativeWayland = StartsWith(choice.platform, "wayland");
    return choice;
}

std::string PlatformArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        for (const std::string_view option : {"-platform", "--platform"}) {
            // A bare option as the last argument takes nothing, and "-platformX" without "=" is no
            // match; the first option found wins.
            if (arg == option && i + 1 < argc)
                return argv[i + 1];
            if (StartsWith(arg, option) && arg.size() > option.size() && arg[option.size()] == '=')
                return std::string(arg.substr(option.size() + 1));
        }
    }
    return {};
}

void ApplyPlatformChoice(int argc, char** argv)
{
    const std::string environment = Variable("QT_QPA_PLATFORM");
    const PlatformChoice choice =
        ChoosePlatform(PlatformArgument(argc, argv), environment, XServerAnswers(),
                       !Variable("WAYLAND_DISPLAY").empty());
    // Only a changed value is written, so the variable stays unset when Qt is left to choose.
    if (!choice.platform.empty() && choice.platform != environment)
        setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    if (choice.nativeWayland)
        qCWarning(lcPlayer,
                  "no X server: running as a Wayland client, where the player cannot place "
                  "its windows, keep the bar above the picture, snap windows to the screen "
                  "edges or park the pointer");
}
