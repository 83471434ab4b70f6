#include "skin/draw_skin.h"

#include "skin/jog_panel.h"
#include "skin/lcd_readout.h"
#include "skin/panel_lamps.h"
#include "skin/product_badge.h"
#include "skin/skin_sheets.h"
#include "skin/title_marquee.h"

void DrawSkin(SkinSheets& sheets, const PlayerState& s, QImage& frame)
{
    // Every frame starts from the clean panel; each later piece paints over
    // the earlier ones.
    sheets.PutRegion(SkinSheets::kSource, 0, 0, 0, 0, 406, 93);
    DrawPanelLamps(sheets, s);
    DrawJogPanel(sheets, s);
    DrawSearchMeter(sheets, s);
    DrawLateLamps(sheets, s);
    DrawKnobs(sheets, s);
    DrawLcdNumbers(sheets, s);
    DrawLcdTime(sheets, s, s.bar.lcdPosition);
    DrawTitleMarquee(sheets, s);
    DrawProductBadge(sheets, s);
    DrawInactiveLogo(sheets, s);
    sheets.Canvas().Present(frame);
}
