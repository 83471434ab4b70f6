#pragma once

class QRegion;
class QWidget;

// Gives a window its shape in the screen's device pixels (X11's shape
// extension): Qt's masks are in logical pixels and cannot name a single
// screen row on a scaled screen. The window becomes a native one. False
// where there is no X11 (the caller masks the Qt way then).
bool SetDeviceShape(QWidget& window, const QRegion& device);
