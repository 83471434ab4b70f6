#include "skin/draw_skin.h"

#include "playback/action_step.h"
#include "playback/search_step.h"
#include "skin/skin_sheets.h"

#include <algorithm>

namespace {
// Lamp counters keep going below zero (only a count above 0 lights); this
// floor, far below any count a press sets, keeps a long run from wrapping.
constexpr int kLampFloor = -1000000;
} // namespace

void DrawSkin(SkinStep step, QImage& frame)
{
    PlayerState& s = step.state;
    SkinSheets& sheets = step.sheets;

    // The clean panel. The lamps, displays, knobs and the dial are composed
    // over it once the living skin is in place; until then the bar shows the
    // artwork as it is.
    sheets.PutRegion(SkinSheets::kSource, 0, 0, 0, 0, 406, 93);

    // The search reads the held buttons and knobs before the meter is drawn.
    const SearchPlan plan = BeginSearchStep(s, Presentation::kWindowed);

    sheets.Canvas().Present(frame);

    ActionStep(s, step.device, step.list, step.host, Presentation::kWindowed);
    FinishSearchStep(s, step.device, plan);
    if (s.mouseButtonHeld == 0) {
        for (int& ticks : s.buttonLitTicks)
            ticks = std::max(ticks - 1, kLampFloor);
    }

    UpdateTickDivider(s);
    // The marquee stands still for five compositions between its steps; at
    // the slow divider every composition is long enough.
    s.titleStepTicks = s.tickDivider != 0 ? 5 : std::min(s.titleStepTicks + 1, 1000000);
}

void UpdateTickDivider(PlayerState& s)
{
    if (s.searchLevel != 0 || s.paused != 0 || s.timeDisplayMode == 0)
        s.tickDivider = s.fullScreen != 0 ? 5 : 0;
    else
        s.tickDivider = s.indexPadShown == 1 ? 0 : 5;
    if (s.seekDrag != 0 || s.volumeDrag != 0 || s.knobMode != 0 || s.badgeGone == 0)
        s.tickDivider = 0;
}
