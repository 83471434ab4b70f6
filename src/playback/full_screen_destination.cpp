#include "playback/full_screen_destination.h"

namespace {

void Centre(VideoFrame& v, int width, int height)
{
    v.destWidth = width;
    v.destHeight = height;
    v.destX = (v.screenWidth - width) / 2;
    v.destY = (v.screenHeight - height) / 2;
}

// The native size scaled by the smaller of the two screen-to-picture ratios.
bool Fit(VideoFrame& v)
{
    const int w = v.videoWidth, h = v.videoHeight;
    if (w <= 0 || h <= 0)
        return false;
    const float sx = float(v.screenWidth) / float(w);
    const float sy = float(v.screenHeight) / float(h);
    // The factor is single precision; the products are not rounded back to
    // it (800 / 352 gives 799 columns, not 800).
    const double scale = sx < sy ? sx : sy;
    v.destWidth = static_cast<int>(w * scale);
    v.destHeight = static_cast<int>(h * scale);
    v.destX = static_cast<int>(v.screenWidth - w * scale) / 2;
    v.destY = static_cast<int>(v.screenHeight - h * scale) / 2;
    return true;
}

} // namespace

void SetFullScreenDestination(PlayerState& s)
{
    VideoFrame& v = s.video;
    const int mode = s.settings.fullScreenSizeMode;
    if (mode == 0) {
        v.videoScaledWidth = static_cast<int>(v.videoWidth / 2.0);
        v.videoScaledHeight = static_cast<int>(v.videoHeight / 2.0);
        return;
    }
    if (mode >= 1 && mode <= 3) {
        int n = 0;
        for (int k = 1; k <= mode; ++k)
            if (v.screenWidth >= k * v.videoWidth && v.screenHeight >= k * v.videoHeight)
                ++n;
        // Not even the native size fits: shown as large as fits rather than
        // not at all.
        if (n > 0 || !Fit(v))
            Centre(v, n * v.videoWidth, n * v.videoHeight);
        return;
    }
    if (mode == 4 && Fit(v))
        return;
    v.destX = 0;
    v.destY = 0;
    v.destWidth = v.screenWidth;
    v.destHeight = v.screenHeight;
}
