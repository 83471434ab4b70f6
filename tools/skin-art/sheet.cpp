/*
 * Builds the full skin sheet and checks it. PaintSheet places the normal panel, then the lit panel
 * kLitRows lower, then a second pair whose top strip is a title display. Next come single-control
 * looks, each cut from a fresh copy of the normal panel, and last the part painters draw their
 * pieces. CheckSheet reads the finished sheet and lists, with coordinates, each broken rule the
 * player relies on: the two panels agree outside the lit rectangles, glyph areas hold no white or
 * black, and the ball and badge have a white surround but no white inside.
 */
#include "sheet.h"

#include "layout.h"
#include "panel.h"
#include "parts.h"

#include <QRegion>

namespace art {

using namespace layout;

namespace {

// Opaque white and black as full ARGB values; ExpectNoKeyColour forces alpha first, but the corner
// checks compare raw pixels, so those corners need alpha 255.
const QRgb kWhite = 0xffffffffu;
const QRgb kBlack = 0xff000000u;

std::string Where(const char* what, int x, int y)
{
    // Formats a problem such as "ball corner is not white at (12, 30)".
    return std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Every rectangle the player copies from the lit panel, in panel
// coordinates of that panel.
QRegion LitLooks()
{
    QRegion region;
    for (const QRect& r :
         {kPlay,    kStill,     kStop,      kFile,      kRew,       kFf,          kBack,     kNext,
          kConfig,  kPower,     kRandom,    kRepeat,    kMarkTitle, kMarkKhz,     kMarkKbps, kMarkA,
          kMarkB,   kMarkLoop,  kMarkCount, kMarkFrame, kMarkMs,    kZoomCaption, kPercent,  kLogo,
          kRewLamp, kPauseLamp, kStillLamp, kMeterLeft, kMeterRight})
        region += r;
    // kFull is shifted sideways by kFullLitShift and the title band is moved up by kLitRows,
    // putting both in normal-panel coordinates like the rest.
    region += kFull.translated(kFullLitShift, 0);
    region += kTitleBand.translated(0, -kLitRows);
    // Ten ring levels, each with a 5 x 5 lamp mirrored left and right of kRingLampLeft, giving 20
    // squares.
    for (int level = 0; level <= 9; ++level) {
        region += QRect(kRingLampLeft - kRingX[level], kRingY[level], 5, 5);
        region += QRect(kRingLampLeft + kRingX[level], kRingY[level], 5, 5);
    }
    return region;
}

void ExpectNoKeyColour(const Canvas& sheet, const QRect& r, bool white, bool black,
                       const char* what, std::vector<std::string>& problems)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // Alpha is forced to 255, so a key colour matches whatever alpha the pixel carries.
            const QRgb v = sheet.Get(x, y) | 0xff000000u;
            if ((white && v == kWhite) || (black && v == kBlack)) {
                problems.push_back(Where(what, x, y));
                // Only the first offending pixel in each rectangle is reported.
                return;
            }
        }
}

} // namespace

Canvas PaintSheet(const Theme& theme)
{
    Canvas sheet(kSheetWidth, kSheetHeight, theme.sheetFill);
    const QRect panelRect(0, 0, kPanelWidth, kPanelHeight);

    const Canvas normal = PaintPanel(theme, PanelLook::Normal);
    const Canvas lit = PaintPanel(theme, PanelLook::Lit);
    sheet.CopyFrom(normal, panelRect, QPoint(0, 0));
    sheet.CopyFrom(lit, panelRect, QPoint(0, kLitRows));

    // The second panel differs only in its top strip, a display for a title.
    Canvas second = normal;
    PaintTopStripDisplay(second, theme, false);
    Canvas secondLit = lit;
    PaintTopStripDisplay(secondLit, theme, true);
    sheet.CopyFrom(second, panelRect, QPoint(0, kSecondPanelY));
    sheet.CopyFrom(secondLit, panelRect, QPoint(0, kSecondPanelY + kLitRows));

    // Looks of single keys, each painted on a clean panel and cut out.
    {
        // A fresh copy of the normal panel, so each look starts clean and no earlier look leaks
        // in.
        Canvas c = normal;
        PaintPlayStandby(c, theme);
        sheet.CopyFrom(c, kPlayFace, kPlayNoMedia);
    }
    {
        Canvas c = normal;
        PaintStillPaused(c, theme);
        sheet.CopyFrom(c, kStill, kStillPaused);
    }
    {
        Canvas c = normal;
        PaintStillPressed(c, theme);
        sheet.CopyFrom(c, kStill, kStillPressed);
    }
    {
        // Both rocker halves are painted on one copy: the plus look is cut out first, then the
        // minus look is painted over it and cut out.
        Canvas c = normal;
        PaintZoomRocker(c, theme, +1);
        sheet.CopyFrom(c, kZoom, kZoomPlusLit.topLeft());
        PaintZoomRocker(c, theme, -1);
        sheet.CopyFrom(c, kZoom, kZoomMinusLit.topLeft());
    }

    // The parts draw last, over the sheet fill, each at its fixed layout place.
    PaintDisplayGlyphs(sheet, theme);
    PaintTinyDigits(sheet, theme);
    PaintPadDigits(sheet, theme);
    PaintKnobs(sheet, theme);
    PaintBall(sheet, theme);
    PaintKeyPad(sheet, theme);
    PaintBadge(sheet, theme);
    return sheet;
}

std::vector<std::string> CheckSheet(const Canvas& sheet)
{
    std::vector<std::string> problems;

    // Lighting a control copies its rectangle from 100 rows below, so the
    // two panels must agree everywhere else.
    const QRegion allowed = LitLooks();
    // Each normal-panel pixel is compared with the pixel kLitRows below it.
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x)
            if (sheet.Get(x, y) != sheet.Get(x, y + kLitRows) && !allowed.contains(QPoint(x, y))) {
                problems.push_back(Where("lit panel differs outside the lit looks", x, y));
                // Setting y past the end and breaking leaves both loops, so only the first
                // difference is reported.
                y = kPanelHeight;
                break;
            }

    // Glyphs go through keyed copies: no white, no black.
    ExpectNoKeyColour(sheet, QRect(kGlyphX, kTimeGlyphY, 14 * kGlyphPitch, 13), true, true,
                      "keyed colour in a time glyph", problems);
    ExpectNoKeyColour(sheet, QRect(kGlyphX, kNumberGlyphY, 14 * kGlyphPitch, 11), true, true,
                      "keyed colour in a number glyph", problems);
    ExpectNoKeyColour(sheet, QRect(kGlyphX, kTinyGlyphY, 50, 5), true, true,
                      "keyed colour in a tiny digit", problems);
    ExpectNoKeyColour(sheet, kTitleBand, true, true, "keyed colour in the title band", problems);
    ExpectNoKeyColour(sheet, QRect(58, kSecondPanelY + kLitRows, 236, 17), true, true,
                      "keyed colour in the top strip ink", problems);
    ExpectNoKeyColour(sheet, QRect(kTitleWindow), true, true, "keyed colour in the title window",
                      problems);

    // The ball: a white surround, no white inside.
    const QRect ball = kBall;
    // The two corners are compared raw, so they must be opaque white; the message names only the
    // top-left corner.
    if (sheet.Get(ball.left(), ball.top()) != kWhite
        || sheet.Get(ball.right(), ball.bottom()) != kWhite)
        problems.push_back(Where("ball corner is not white", ball.left(), ball.top()));
    // An 11 x 11 square around the centre must hold no white; black is allowed here.
    ExpectNoKeyColour(sheet, QRect(ball.center() - QPoint(5, 5), QSize(11, 11)), true, false,
                      "white inside the ball", problems);
    const QRect badge = kBadge;
    if (sheet.Get(badge.left(), badge.top()) != kWhite)
        problems.push_back(Where("badge corner is not white", badge.left(), badge.top()));
    // The badge is inset by 5 on each side, clear of the rounded corners and the shadow.
    ExpectNoKeyColour(sheet, badge.adjusted(5, 5, -5, -5), true, false, "white inside the badge",
                      problems);
    return problems;
}

std::vector<std::string> CheckTextCanvas(const Canvas& text)
{
    std::vector<std::string> problems;
    // Only the top 100 rows are checked, so the mark in the bottom corner is not covered.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < kSheetWidth; ++x)
            if (text.Get(x, y) != kWhite) {
                problems.push_back(Where("text canvas not white", x, y));
                return problems;
            }
    return problems;
}

} // namespace art
