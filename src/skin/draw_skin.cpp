#include "skin/draw_skin.h"

#include "playback/action_step.h"
#include "playback/search_step.h"
#include "skin/jog_panel.h"
#include "skin/lcd_readout.h"
#include "skin/panel_lamps.h"
#include "skin/product_badge.h"
#include "skin/skin_sheets.h"
#include "skin/title_marquee.h"

#include <algorithm>

namespace {
// Lamp counters keep going below zero (only a count above 0 lights); this
// floor, far below any count a press sets, keeps a long run from wrapping.
constexpr int kLampFloor = -1000000;

// After a restore the video is laid out again: at once when the bar comes
// back, and while it is still minimised once (and again on request) so the
// picture window is right when it reappears.
void RestoreStep(SkinStep& step)
{
    PlayerState& s = step.state;
    if (s.minimizeState > 1) {
        if (!step.minimized) {
            s.minimizeState = 0;
            s.appActive = 1;
        } else if (s.minimizeState == 2) {
            s.minimizeState = 3;
            step.host.LayoutVideo();
        } else if (s.minimizeState == 3 && s.relayoutRequest != 0) {
            s.relayoutRequest = 0;
            step.host.LayoutVideo();
        }
    } else if (s.minimizeState == 1 && !step.minimized) {
        s.minimizeState = 0;
        step.host.LayoutVideo();
        s.appActive = 1;
    }
}
} // namespace

void DrawSkin(SkinStep step, QImage& frame)
{
    PlayerState& s = step.state;
    SkinSheets& sheets = step.sheets;

    // Every frame starts from the clean panel; each later piece paints over
    // the earlier ones.
    sheets.PutRegion(SkinSheets::kSource, 0, 0, 0, 0, 406, 93);
    DrawPanelLamps(sheets, s);
    DrawJogPanel(sheets, s, step.device, step.index);

    // The search reads the held buttons and knobs before the meter shows it.
    const SearchPlan plan = BeginSearchStep(s, Presentation::kWindowed);
    DrawSearchMeter(sheets, s);
    DrawLateLamps(sheets, s);
    DrawKnobs(sheets, s);

    const int position = step.device.StatusPosition(MediaDevice::kReply);
    DrawLcdNumbers(sheets, s);
    DrawLcdTime(sheets, s, position);
    DrawTitleMarquee(sheets, s, step.index);
    DrawProductBadge(sheets, s);
    DrawInactiveLogo(sheets, s);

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

    RestoreStep(step);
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
