#include "skin/scan_line_rows.h"

#include "player_codes.h"

#include <algorithm>

namespace {

using namespace scan_line_mode;

// Auto's rule for the picture row counted i (from 1).
struct AutoRule {
    float r = 0;
    int k = 0;
    int h = 0;
    bool Masks(int i) const
    {
        if (r >= 2)
            return i % k >= h;
        if (r > 1)
            return i % 2 == 1;
        return false;
    }
};

bool ModeMasks(int mode, int j)
{
    switch (mode) {
    case kMode1: return j % 2 == 0;
    case kMode2: return j % 3 <= 1;
    case kMode3: return j % 4 <= 1;
    case kMode4: return j % 4 <= 2;
    case kMode5: return j % 5 <= 2;
    default: return false;
    }
}

} // namespace

int SubtitlePlace(const PlayerState& s)
{
    const VideoFrame& v = s.video;
    if (!s.windows.fullScreen || v.destHeight <= 0)
        return 100;
    const int height = std::max(v.screenHeight, 0);
    // The screen rows from the top that neither the band nor the mask covers.
    int clear = height;
    if (s.settings.captionOn && s.points.indexPointTimes[0] == 0)
        clear = height - (height / 24 + 4);
    const int bottom = v.maskEnabled ? std::clamp(s.settings.lineMaskSize2, 0, 25) : 0;
    clear = std::min(clear, height - bottom * (height / 100));
    const int visible = clear - v.destY; // picture rows above the covered ones
    if (visible >= v.destHeight)
        return 100;
    return std::clamp(visible * 100 / v.destHeight, 0, 100);
}

ScanLineRows ScanLineMaskRows(const PlayerState& s)
{
    const VideoFrame& v = s.video;
    ScanLineRows out;
    const int height = std::max(v.screenHeight, 0);

    int last = height;
    if (s.settings.captionOn && s.points.indexPointTimes[0] == 0) {
        out.band = true;
        out.bandWidth = v.screenWidth;
        out.bandHeight = height / 24 + 4;
        last = height - out.bandHeight;
    }

    const int top = v.maskEnabled ? std::clamp(s.settings.lineMaskSize1, 0, 25) : 0;
    const int bottom = v.maskEnabled ? std::clamp(s.settings.lineMaskSize2, 0, 25) : 0;
    const int percent = height / 100;
    const int mode = std::clamp(s.settings.scanLineMode, kOff, kMode5);

    AutoRule autoRule;
    if (mode == kAuto && v.videoHeight > 0) {
        autoRule.r = float(v.destHeight) / float(v.videoHeight);
        autoRule.k = static_cast<int>(autoRule.r);
        autoRule.h = static_cast<int>(autoRule.r / 2);
    }

    out.rows.reserve(height);
    int i = 0;
    for (int j = 0; j < height; ++j) {
        const bool picture = v.destY <= j && j < v.destY + v.destHeight;
        if (picture)
            ++i;
        bool masked = j < top * percent || j > last || j > height - bottom * percent;
        if (!masked)
            masked = mode == kAuto ? picture && autoRule.Masks(i) : ModeMasks(mode, j);
        if (masked)
            out.rows.push_back(j);
    }
    return out;
}
