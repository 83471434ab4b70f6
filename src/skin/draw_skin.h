#pragma once

#include "player_state.h"

class QImage;
class SkinSheets;

// Everything a composition of the bar shows, as numbers: two compositions
// with equal looks give the same pixels, so the second need not be made.
class BarLook {
public:
    static BarLook Of(const PlayerState& state, const SkinSheets& sheets);
    bool operator==(const BarLook& other) const;
    bool operator!=(const BarLook& other) const { return !(*this == other); }

    // One more value the composition shows. Past the capacity the program
    // stops: a look that left values out would keep a changed bar off the
    // screen.
    void Add(long long value);
    int Count() const { return count_; }
    static constexpr int kCapacity = 96;

private:
    long long values_[kCapacity] = {};
    int count_ = 0;
};

// Composes one frame of the control bar from the state as the bar step left
// it, and presents it into frame (407 x 93), which the control bar paints.
// Only draws: the state is not changed.
void DrawSkin(SkinSheets& sheets, const PlayerState& state, QImage& frame);
