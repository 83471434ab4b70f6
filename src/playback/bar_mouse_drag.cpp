// Following the pointer while a knob, the jog dial, the shuttle ring or the
// badge is held with the left button.
#include "playback/bar_mouse.h"

#include "playback/pointer_sector.h"
#include "playback/volume.h"

#include <algorithm>

namespace {
constexpr int kOff = BarMouse::kPanelOffsetX;
constexpr int kVolumeKnobTop = kVolumeTopLevel; // the knob travels one pixel a level
} // namespace

void BarMouse::Move(int x, int y)
{
    PlayerState& s = state_;
    s.knobHover = Hit(x, y, 59, 2, 234, 14) ? 1 : 0;
    const bool follow = s.seekDrag == 1 || s.badgeDragging == 1 || s.volumeDrag == 1;
    if (s.seekDrag == 1)
        FollowPositionKnob(x);
    if (s.badgeDragging == 1) {
        s.badgeX += x - lastX_;
        s.badgeY += y - lastY_;
    }
    if (s.volumeDrag == 1)
        FollowVolumeKnob(x);
    if (follow) {
        lastX_ = x;
        lastY_ = y;
    }
    if (s.knobMode == kKnobDial)
        s.dialTarget = PointerSector(x, y, kJogCentreX, kJogCentreY, kDialSectors);
    else if (s.knobMode == kKnobRing)
        s.ringTarget = PointerSector(x, y, kJogCentreX, kJogCentreY, kRingSectors);
}

void BarMouse::FollowPositionKnob(int x)
{
    PlayerState& s = state_;
    const int travel = std::max(s.positionBarLength, 0);
    s.positionKnobX = std::clamp(s.positionKnobX + x - lastX_, 0, travel);
    // Past either end of the bar the knob sits there until the release.
    if (x < kOff + 45) {
        s.positionKnobX = 0;
        s.seekDrag = 2;
    } else if (x >= kOff + 300) {
        s.positionKnobX = travel;
        s.seekDrag = 2;
    }
    const int length = std::max(device_.StatusLength(), 0);
    // A bar without travel has no scale: it only names the start.
    const double position = travel > 0 ? static_cast<double>(length) / travel * s.positionKnobX : 0;
    s.position = static_cast<int>(position);
    if (s.paused)
        device_.SeekTo(s.position);
    else
        device_.PlayFrom(s.position);
}

void BarMouse::FollowVolumeKnob(int x)
{
    PlayerState& s = state_;
    s.volumeLevel = std::clamp(s.volumeLevel + x - lastX_, 0, kVolumeKnobTop);
    if (x < kOff + 45) {
        s.volumeLevel = 0;
        s.volumeDrag = 2;
    } else if (x >= kOff + 122) {
        s.volumeLevel = kVolumeKnobTop;
        s.volumeDrag = 2;
    }
    ApplyVolumeLevel(s, waveOut_);
}

