// Following the pointer while a knob, the jog dial, the shuttle ring or the
// badge is held with the left button.
#include "controls/bar_mouse.h"

#include "controls/pointer_sector.h"
#include "playback/volume.h"

#include <algorithm>

namespace {
constexpr int kOff = bar::kPanelOffsetX;
constexpr int kVolumeKnobTop = kVolumeTopLevel; // the knob travels one pixel a level
static_assert(bar::kVolumeKnob.travel == kVolumeKnobTop);

// A knob follows the pointer along its track, within 0..top. Past either end
// of the track it sits at that end and stops following until the release.
int FollowKnob(int value, int dx, int top, int x, int leftEnd, int rightEnd, KnobDrag& drag)
{
    if (x < leftEnd) {
        drag = KnobDrag::kAtEnd;
        return 0;
    }
    if (x >= rightEnd) {
        drag = KnobDrag::kAtEnd;
        return top;
    }
    return std::clamp(value + dx, 0, top);
}
} // namespace

void BarMouse::Move(int x, int y)
{
    PlayerState& s = state_;
    s.bar.knobHover = Hit(x, y, bar::kTopStripHit) ? 1 : 0;
    const bool follow = s.bar.seekDrag == KnobDrag::kFollowing || s.bar.badgeDragging
                        || s.bar.volumeDrag == KnobDrag::kFollowing;
    if (s.bar.seekDrag == KnobDrag::kFollowing)
        FollowPositionKnob(x);
    if (s.bar.badgeDragging) {
        s.bar.badgeX += x - lastX_;
        s.bar.badgeY += y - lastY_;
    }
    if (s.bar.volumeDrag == KnobDrag::kFollowing)
        FollowVolumeKnob(x);
    if (follow) {
        lastX_ = x;
        lastY_ = y;
    }
    if (s.bar.knobMode == KnobMode::kDial)
        s.bar.dialTarget = PointerSector(x, y, kJogCentreX, kJogCentreY, kDialSectors);
    else if (s.bar.knobMode == KnobMode::kRing)
        s.bar.ringTarget = PointerSector(x, y, kJogCentreX, kJogCentreY, kRingSectors);
}

void BarMouse::FollowPositionKnob(int x)
{
    PlayerState& s = state_;
    const int travel = std::max(s.bar.positionBarLength, 0);
    s.bar.positionKnobX =
        FollowKnob(s.bar.positionKnobX, x - lastX_, travel, x, kOff + bar::kPositionKnob.leftEnd,
                   kOff + bar::kPositionKnob.rightEnd, s.bar.seekDrag);
    s.requests.bar.knobMoved = true;
}

void BarMouse::FollowVolumeKnob(int x)
{
    PlayerState& s = state_;
    s.bar.volumeLevel = FollowKnob(s.bar.volumeLevel, x - lastX_, kVolumeKnobTop, x,
                                   kOff + bar::kVolumeKnob.leftEnd,
                                   kOff + bar::kVolumeKnob.rightEnd, s.bar.volumeDrag);
    s.requests.bar.volumeMoved = true;
}
