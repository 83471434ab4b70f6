#pragma once

// Whether the player's X server is a Wayland compositor's XWayland. There
// the compositor places the X windows itself and takes no restacking from
// a client: what keeps the bar above its picture and full screen over the
// screen must be asked of it in the terms it honours (a window's owner, the
// full-screen state).
bool RunsOnXWayland();
