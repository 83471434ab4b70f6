#pragma once

#include <QRect>

class QWidget;

// The player lays its windows out in logical pixels (Qt's, which a scale
// factor makes larger than the screen's); windows the toolkit does not
// manage, as the engine's own, are placed in the screen's device pixels.

// How many device pixels one logical pixel of the widget's window covers.
double DeviceRatio(const QWidget& widget);

// A rectangle in logical pixels, in device pixels: each edge is scaled and
// rounded on its own, so rectangles that meet still meet, and one that fills
// a window fills it exactly as the toolkit sizes the window.
QRect ToDevicePixels(const QRect& logical, double ratio);
