/*
 * Defines the two colour themes and the logo font. MakeBlack sets the colours; MakeChampagne
 * starts from a copy of it and overrides most of them. Each theme is built once, on the first call
 * to its accessor, and lasts for the program's lifetime.
 */
#include "theme.h"

namespace art {

namespace {

Theme MakeBlack()
{
    // Value-initialised, so any field not set below is zero rather than indeterminate.
    Theme t{};
    t.name = "Black";
    t.plate = qRgb(38, 39, 42);
    t.grain = 5;
    t.rail = qRgb(29, 30, 33);
    t.plateLight = qRgb(100, 102, 108);
    t.plateDark = qRgb(6, 6, 8);
    t.groove = qRgb(13, 13, 15);
    t.foot = qRgb(16, 16, 17);
    t.ink = qRgb(176, 178, 184);
    t.logo = qRgb(226, 228, 234);
    t.logoDim = qRgb(84, 86, 92);

    t.keyTop = qRgb(86, 88, 94);
    t.keyBottom = qRgb(48, 49, 54);
    t.keyLight = qRgb(138, 140, 146);
    t.keyDark = qRgb(26, 26, 29);
    t.keyEdge = qRgb(5, 5, 7);
    t.keyInk = qRgb(218, 220, 226);
    t.keyInkDim = qRgb(112, 114, 120);

    t.amber = qRgb(255, 178, 60);
    t.green = qRgb(110, 255, 140);
    t.red = qRgb(255, 86, 64);
    t.lampOff = qRgb(60, 36, 24);

    t.glass = qRgb(9, 22, 20);
    t.glassRim = qRgb(3, 5, 5);
    t.vfd = qRgb(132, 250, 220);
    t.vfdGhost = qRgb(18, 38, 34);
    t.vfdPrint = qRgb(60, 124, 112);
    t.bandTop = qRgb(176, 255, 196);
    t.bandBottom = qRgb(40, 198, 108);
    t.stripTop = qRgb(255, 216, 132);
    t.stripBottom = qRgb(236, 146, 38);

    t.dial = qRgb(74, 76, 82);
    t.dialRim = qRgb(150, 152, 158);
    t.ring = qRgb(26, 26, 28);
    t.ball = qRgb(200, 202, 208);
    t.cap = qRgb(188, 190, 196);
    t.capMark = qRgb(240, 128, 40);

    t.padBody = qRgb(22, 23, 25);
    t.padKey = qRgb(66, 68, 74);
    t.padInk = qRgb(222, 224, 230);
    t.padGlass = qRgb(24, 9, 8);

    t.badgeTop = qRgb(240, 218, 146);
    t.badgeBottom = qRgb(170, 134, 60);
    t.badgeInk = qRgb(38, 28, 12);

    // Background of the sheet outside every painted piece; Champagne keeps this value.
    t.sheetFill = qRgb(112, 112, 116);
    return t;
}

Theme MakeChampagne()
{
    // Starts as a copy of Black: fields not reassigned below, such as stripTop, stripBottom and
    // sheetFill, keep Black's values.
    Theme t = MakeBlack();
    t.name = "Champagne";
    t.plate = qRgb(204, 194, 168);
    t.grain = 6;
    t.rail = qRgb(190, 180, 154);
    t.plateLight = qRgb(242, 236, 216);
    t.plateDark = qRgb(106, 96, 78);
    t.groove = qRgb(92, 84, 70);
    t.foot = qRgb(40, 38, 36);
    t.ink = qRgb(58, 50, 40);
    t.logo = qRgb(74, 44, 22);
    t.logoDim = qRgb(156, 146, 124);

    t.keyTop = qRgb(232, 232, 228);
    t.keyBottom = qRgb(182, 182, 178);
    t.keyLight = qRgb(252, 252, 248);
    t.keyDark = qRgb(122, 122, 118);
    t.keyEdge = qRgb(72, 68, 62);
    t.keyInk = qRgb(40, 38, 36);
    t.keyInkDim = qRgb(130, 126, 120);

    t.amber = qRgb(255, 140, 20);
    t.green = qRgb(30, 200, 70);
    t.red = qRgb(226, 44, 24);
    t.lampOff = qRgb(150, 124, 100);

    t.glass = qRgb(10, 18, 26);
    t.glassRim = qRgb(58, 52, 42);
    t.vfd = qRgb(128, 222, 255);
    t.vfdGhost = qRgb(20, 36, 48);
    t.vfdPrint = qRgb(64, 112, 136);
    t.bandTop = qRgb(184, 240, 255);
    t.bandBottom = qRgb(54, 150, 232);

    t.dial = qRgb(206, 204, 198);
    t.dialRim = qRgb(250, 248, 242);
    t.ring = qRgb(50, 48, 46);
    t.ball = qRgb(44, 44, 48);
    t.cap = qRgb(238, 236, 230);
    t.capMark = qRgb(200, 60, 20);

    t.padBody = qRgb(172, 162, 140);
    t.padKey = qRgb(226, 224, 218);
    t.padInk = qRgb(40, 38, 36);
    t.padGlass = qRgb(22, 10, 8);

    t.badgeTop = qRgb(70, 72, 80);
    t.badgeBottom = qRgb(22, 22, 26);
    t.badgeInk = qRgb(238, 208, 124);
    return t;
}

} // namespace

const Theme& BlackTheme()
{
    // A function-local static built on the first call; since C++11 its initialisation is
    // thread-safe, and the returned reference stays valid until exit.
    static const Theme theme = MakeBlack();
    return theme;
}

const Theme& ChampagneTheme()
{
    static const Theme theme = MakeChampagne();
    return theme;
}

QFont LogoFont(int pixelSize)
{
    // The font is requested by family name; if that family is not installed, Qt picks a
    // substitute, so the badge lettering depends on the fonts present.
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixel size rather than point size, so the text height on the sheet does not depend on screen
    // DPI.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(true);
    font.setStretch(QFont::Condensed);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace art
