/*
 * Runs the index pad key that has come due and decides when a pad key is due, based on whether the
 * pad is shown and how the key was pressed.
 */
#include "playback/pad_keys.h"

#include "playback/index_points.h"

void RunPadKey(PlayerState& s, MediaDevice& device, IndexStore& index)
{
    switch (s.bar.padKey) {
    case pad::kAddPoint:
        // Adding or deleting changes the point set, so the bounds are recomputed; the jumps leave
        // the set as it is.
        AddPoint(s, device, index);
        UpdateBounds(s, index);
        break;
    case pad::kDeletePoint:
        DeletePoint(s, index);
        UpdateBounds(s, index);
        break;
    case pad::kJumpForward: JumpForward(s, device, index); break;
    case pad::kJumpBack: JumpBack(s, device, index); break;
    default: break;
    }
}

bool PadKeyDue(const PlayerState& s)
{
    // A negative padKey means no key is set.
    return s.settings.indexPadShown && s.bar.padKey >= 0
           && (s.bar.padKeyTicks == PadPress::kReleased
               || s.bar.padKeyTicks == PadPress::kRightPress);
}
