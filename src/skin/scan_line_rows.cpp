#include "skin/scan_line_rows.h"

#include "player_codes.h"

#include <algorithm>
#include <cmath>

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

namespace {
// The screen and the picture in the rows the mask is made of.
struct RowGeometry {
    int height = 0;     // screen rows
    int destY = 0;      // the picture's first row
    int destHeight = 0; // its rows
    int bandLast = 0;   // rows below this one are the caption band's
    int bandHeight = 0; // the band's height, as the band is placed
};

ScanLineRows Rows(const PlayerState& s, const RowGeometry& g)
{
    const VideoFrame& v = s.video;
    ScanLineRows out;
    const int height = g.height;
    int last = height;
    if (s.settings.captionOn && s.points.indexPointTimes[0] == 0) {
        out.band = true;
        out.bandWidth = v.screenWidth;
        out.bandHeight = g.bandHeight;
        last = g.bandLast;
    }

    const int top = v.maskEnabled ? std::clamp(s.settings.lineMaskSize1, 0, 25) : 0;
    const int bottom = v.maskEnabled ? std::clamp(s.settings.lineMaskSize2, 0, 25) : 0;
    const int percent = height / 100;
    const int mode = std::clamp(s.settings.scanLineMode, kOff, kMode5);

    AutoRule autoRule;
    if (mode == kAuto && v.videoHeight > 0) {
        autoRule.r = float(g.destHeight) / float(v.videoHeight);
        autoRule.k = static_cast<int>(autoRule.r);
        autoRule.h = static_cast<int>(autoRule.r / 2);
    }

    out.rows.reserve(height);
    int i = 0;
    for (int j = 0; j < height; ++j) {
        const bool picture = g.destY <= j && j < g.destY + g.destHeight;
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

RowGeometry LogicalGeometry(const VideoFrame& v)
{
    RowGeometry g;
    g.height = std::max(v.screenHeight, 0);
    g.destY = v.destY;
    g.destHeight = v.destHeight;
    g.bandHeight = g.height / 24 + 4;
    g.bandLast = g.height - g.bandHeight;
    return g;
}
} // namespace

ScanLineRows ScanLineMaskRows(const PlayerState& s) { return Rows(s, LogicalGeometry(s.video)); }

ScanLineRows ScanLineMaskDeviceRows(const PlayerState& s, double ratio)
{
    const RowGeometry logical = LogicalGeometry(s.video);
    const auto device = [ratio](int v) { return int(std::lround(v * ratio)); };
    RowGeometry g;
    g.height = device(logical.height);
    g.destY = device(logical.destY);
    g.destHeight = device(logical.destY + logical.destHeight) - g.destY;
    // The band's rows where its logical rows fall.
    g.bandLast = device(logical.bandLast + 1) - 1;
    g.bandHeight = logical.bandHeight;
    return Rows(s, g);
}
