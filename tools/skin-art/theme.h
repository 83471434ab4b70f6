#pragma once

#include <QColor>
#include <QFont>

// The colours and materials of one faceplate. Every sheet (the built-in one
// and each alternative background) is the same drawing with another theme.
namespace art {

struct Theme {
    const char* name;

    // Faceplate: brushed metal with a top rail, edges and feet.
    QRgb plate;
    int grain; // brushing amplitude
    QRgb rail;
    QRgb plateLight;
    QRgb plateDark;
    QRgb groove; // recessed slots and seams
    QRgb foot;
    QRgb ink; // silkscreen print
    QRgb logo;
    QRgb logoDim; // the logo while the player is in the background

    // Keys.
    QRgb keyTop;
    QRgb keyBottom;
    QRgb keyLight;
    QRgb keyDark;
    QRgb keyEdge;
    QRgb keyInk;
    QRgb keyInkDim;

    // Lamps and glowing labels.
    QRgb amber;
    QRgb green;
    QRgb red;
    QRgb lampOff;

    // Display glass and its vacuum-fluorescent style print.
    QRgb glass;
    QRgb glassRim;
    QRgb vfd;
    QRgb vfdGhost;
    QRgb vfdPrint;
    QRgb bandTop; // title ink, top to bottom
    QRgb bandBottom;
    QRgb stripTop; // title ink of the top strip
    QRgb stripBottom;

    // Jog dial, shuttle ring, knobs.
    QRgb dial;
    QRgb dialRim;
    QRgb ring;
    QRgb ball;
    QRgb cap; // fader caps
    QRgb capMark;

    // Key pad.
    QRgb padBody;
    QRgb padKey;
    QRgb padInk;
    QRgb padGlass;

    // Badge sticker.
    QRgb badgeTop;
    QRgb badgeBottom;
    QRgb badgeInk;

    // Unused parts of the sheet.
    QRgb sheetFill;
};

// Black anodised faceplate, amber lamps: the built-in skin.
const Theme& BlackTheme();
// Champagne brushed aluminium with silver keys.
const Theme& ChampagneTheme();

// The lettering of the product name, on the panel and on the badge.
QFont LogoFont(int pixelSize);

} // namespace art
