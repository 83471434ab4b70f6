#include "app/bar_step.h"

#include "controls/bar_motion.h"
#include "playback/action_step.h"
#include "playback/pad_keys.h"
#include "playback/search_step.h"
#include "skin/draw_skin.h"
#include "skin/title_marquee.h"

#include <QImage>

#include <algorithm>

namespace {
// After a restore the video is laid out again: at once when the bar comes
// back, and while it is still minimised once (and again on request) so the
// picture window is right when it reappears.
void RestoreStep(BarStepContext& c)
{
    PlayerState& s = c.state;
    if (KeepsPicture(s.windows.minimizeState)) {
        if (!c.minimized) {
            s.windows.minimizeState = Minimize::kNone;
            s.windows.appActive = true;
        } else if (s.windows.minimizeState == Minimize::kKeepPicture) {
            s.windows.minimizeState = Minimize::kKeepPictureLaidOut;
            c.host.LayoutVideo();
        } else if (s.windows.minimizeState == Minimize::kKeepPictureLaidOut
                   && s.requests.bar.relayout) {
            s.requests.bar.relayout = false;
            c.host.LayoutVideo();
        }
    } else if (s.windows.minimizeState == Minimize::kHidePicture && !c.minimized) {
        s.windows.minimizeState = Minimize::kNone;
        c.host.LayoutVideo();
        s.windows.appActive = true;
    }
}
} // namespace

bool BarStep(BarStepContext c, QImage& frame)
{
    PlayerState& s = c.state;

    // A slow beat stands for several ticks, and the marquee counts them all:
    // it keeps its pace whatever the tick's.
    s.bar.titleStepTicks = std::min(s.bar.titleStepTicks + s.tick.beatTicks - 1, 1000000);

    // The bar's moving parts step on; the search reads the held buttons and
    // knobs before the meter shows it. A pad key acts on the file: it waits
    // for one that is loading.
    const bool keyWaits = c.loading && PadKeyDue(s);
    if (!keyWaits) {
        if (PadKeyDue(s))
            RunPadKey(s, c.device, c.index);
        AdvanceJogPanel(s);
    }
    const SearchPlan plan = c.loading ? SearchPlan() : BeginSearchStep(s, Presentation::kWindowed);
    // The time display is read only for a bar that can be seen.
    if (!c.covered && !c.loading)
        s.bar.lcdPosition = c.device.StatusPosition();
    AdvanceTitle(s, c.sheets, c.index);

    // A bar that looks as it did is not composed again.
    bool compose = !c.covered;
    if (compose && c.shown) {
        const BarLook look = BarLook::Of(s, c.sheets);
        compose = frame.isNull() || *c.shown != look;
        *c.shown = look;
    }
    if (compose)
        DrawSkin(c.sheets, s, frame);
    if (!keyWaits)
        SettleBar(s);

    // Then what was shown is acted on.
    if (!c.loading) {
        ActionStep(s, c.device, c.host, Presentation::kWindowed);
        FinishSearchStep(s, c.device, plan);
    }
    CountDownLamps(s);
    UpdateTickDivider(s);
    // The marquee stands still for five compositions between its steps; at
    // the slow divider every composition is long enough.
    s.bar.titleStepTicks = s.tick.tickDivider != kEveryTick
                               ? kMarqueeStepTicks + 1
                               : std::min(s.bar.titleStepTicks + 1, 1000000);
    if (!c.loading)
        RestoreStep(c);
    return compose;
}

void UpdateTickDivider(PlayerState& s)
{
    const bool moving = s.transport.searchLevel != 0 || s.transport.paused
                        || s.settings.timeDisplayMode == time_display::kCounter;
    if (moving)
        s.tick.tickDivider = s.windows.fullScreen ? kEveryFifthTick : kEveryTick;
    else
        s.tick.tickDivider = s.settings.indexPadShown ? kEveryTick : kEveryFifthTick;
    const bool held = s.bar.seekDrag != KnobDrag::kNone || s.bar.volumeDrag != KnobDrag::kNone
                      || s.bar.knobMode != KnobMode::kNone;
    if (held || !s.settings.badgeGone)
        s.tick.tickDivider = kEveryTick;
}
