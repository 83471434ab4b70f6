#pragma once

#include "playback/media_device.h"
#include "playback/open_entry.h"
#include "player_state.h"

class PlayList;

// The action codes left in pendingAction by the mouse, the keyboard and the
// tick. 14-16 (open file, settings, full screen) run on the button release.
enum ActionCode {
    kActionOpen = 1,
    kActionPlay = 2,
    kActionPause = 3,
    kActionClose = 4,
    kActionPrevious = 5,
    kActionNext = 6,
    kActionRewind = 7,
    kActionFastForward = 8,
    kActionEndButtonSearch = 9,
    kActionSmaller = 10,
    kActionLarger = 11,
    kActionEndOfMedia = 66,
};

enum class Presentation { kWindowed, kFullScreen };

// Runs the one pending action, then a pending close. In full screen the
// right-button BACK and NEXT (lastNavButton 12, 13) take any pending action
// as a step to the previous or next entry.
void ActionStep(PlayerState& state, MediaDevice& device, const PlayList& list, OpenHost& host,
                Presentation presentation);
