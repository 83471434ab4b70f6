/*
 * Decides before start-up whether an X display can be reached, from environment variables and one
 * X connection attempt whose answer is kept.
 */
#include "platform/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

std::string MissingDisplayReason()
{
    const std::string platform = Variable("QT_QPA_PLATFORM");
    // A platform asked for by name (offscreen, wayland ...) says for itself.
    if (!platform.empty() && platform.rfind("xcb", 0) != 0)
        return {};
    // With no platform named but a Wayland display set, the toolkit is left to choose, with no X
    // check.
    if (platform.empty() && !Variable("WAYLAND_DISPLAY").empty())
        return {};
    const std::string display = Variable("DISPLAY");
    if (display.empty())
        return "no display to show the player on: DISPLAY is not set";
    if (!XServerAnswers())
        return "no display to show the player on: cannot connect to DISPLAY " + display;
    return {};
}

bool XServerAnswers()
{
    // Runs on the first call only; later calls return the kept answer.
    static const bool answers = [] {
        if (Variable("DISPLAY").empty())
            return false;
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool connected = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return connected;
    }();
    return answers;
}
