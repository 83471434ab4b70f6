#pragma once

#include <string>
#include <string_view>

// Which of Qt's platforms the player runs on. Placing its windows, the bar
// kept above the picture, edge snapping, parking the pointer and the engine
// drawing into a window of its own are X11's: on a Wayland session the
// player runs on the session's X server (XWayland) where there is one, also
// when the session asks Qt for Wayland. Qt's own -platform option on the
// command line forces another.
struct PlatformChoice {
    std::string platform;       // for QT_QPA_PLATFORM; empty: Qt chooses
    bool nativeWayland = false; // a Wayland client: the X11 features above are missing
};

// commandLine: the value of a -platform option (empty without one);
// environment: QT_QPA_PLATFORM; xServer: an X server answers on DISPLAY;
// wayland: WAYLAND_DISPLAY names a compositor.
PlatformChoice ChoosePlatform(std::string_view commandLine, std::string_view environment,
                              bool xServer, bool wayland);

// The value of Qt's -platform option among the arguments ("-platform NAME",
// "--platform NAME" or "-platform=NAME"), empty without one.
std::string PlatformArgument(int argc, char** argv);

// Chooses before the application object exists, and tells the rest of the
// player (and Qt) through QT_QPA_PLATFORM. A native Wayland client says
// once, on standard error, what cannot work there.
void ApplyPlatformChoice(int argc, char** argv);
