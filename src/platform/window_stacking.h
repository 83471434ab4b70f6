#pragma once

class QWidget;

// Keeps a top-level window in or out of the top-most band, and raises it.
// A window already made keeps its native window: only the window system is
// told.
void SetTopMost(QWidget* window, bool topMost);

// Puts lower directly beneath upper in the stacking order, so that upper
// covers it where they meet while every other window keeps its place: the
// bar over its own picture, without coming over another program or the
// player's other windows. Neither window is activated. On X11 the server is
// asked directly, and a window manager by the desktop's restack request; on
// XWayland, whose manager takes neither, upper is given lower as its owner,
// which the compositor keeps it above; elsewhere upper is raised.
void StackBelow(QWidget* lower, QWidget* upper);

// Makes window a transient of owner (WM_TRANSIENT_FOR on X11): a window
// manager keeps it above its owner, in the owner's layer, and raises it with
// the owner. Qt tells the window system when the window is next shown, and
// only for a dialog or a tool window.
void SetOwner(QWidget* window, QWidget* owner);
