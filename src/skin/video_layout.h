#pragma once

#include "playback/media_device.h"
#include "player_state.h"

class QWidget;
class VideoWindow;

// The picture size in per cent for a windowed size step, and the picture
// size for the native size (0 x 0 below step 0).
int ZoomPercentFor(int sizeIndex);
void ScaledSize(int sizeIndex, int nativeWidth, int nativeHeight, int& width, int& height);

// Places the picture and the video window for the current windowed size step
// and keeps the control bar above the picture.
void LayoutVideo(PlayerState& state, MediaDevice& device, VideoWindow& video, QWidget& bar);
