/*
 * Tests the bar's composition step by setting fields of a PlayerState, running BarStep against a
 * recording port and a quiet host, and comparing the composed canvas with the source skin sheet
 * pixel by pixel. An expected bar is built as a list of Pieces laid in order over the clean panel,
 * which is the source's top-left 406 by 93 pixels. Each piece copies a source rectangle, and a
 * keyed piece leaves the panel showing where its source is white. Other tests press each control
 * through a separate MouseRig, follow blinking, fading, dial and title scrolling over several
 * compositions, and check that BarLook reports a change only when what the bar shows changes. Each
 * table case resets the state and reruns SetUp, so every case starts from the same quiet bar.
 */
#include "app/bar_step.h"
#include "controls/bar_mouse.h"
#include "skin/bar_layout.h"
#include "skin/draw_skin.h"
#include "skin/skin_sheets.h"
#include "skin/title_text.h"
#include "skin/track_label.h"

#include "playlist/play_list.h"
#include "support/list_entries.h"
#include "support/mouse_rig.h"
#include "support/quiet_host.h"
#include "support/recording_port.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A rectangle of the source skin expected at (x, y) on the panel; keyed
// pieces leave the panel where the source is white.
struct Piece {
    // x and y place the piece on the panel, w and h give its size, and sx and sy give its top-left
    // corner in the source skin.
    int x, y, w, h, sx, sy;
    bool keyed = false;
};
using Pieces = std::vector<Piece>;

// Pieces keep their order, and order matters: ExpectPanel lays later pieces over earlier ones.
Pieces Join(std::initializer_list<Pieces> parts)
{
    Pieces all;
    for (const Pieces& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A lit look sits 100 source rows below the panel's own pixels at the same x, so Lit(356, 4, 6, 6)
// copies source (356, 104).
Piece Lit(int x, int y, int w, int h) { return {x, y, w, h, x, y + 100}; }
// Time glyphs are 7 source pixels apart from x 412 on source row 0, so kS (13) is read from x 503;
// they are 13 rows tall at panel y 55.
Piece TimeGlyph(int glyph, int x) { return {x, 55, 6, 13, 412 + 7 * glyph, 0}; }
// The entry-number glyphs share the time glyphs' columns but come from source row 15, are 11 rows
// tall and are placed at panel y 57.
Piece NumberGlyph(int glyph, int x) { return {x, 57, 6, 11, 412 + 7 * glyph, 15}; }
// The tiny digits step 5 source pixels from x 412 on source row 65 and land at panel y 22.
Piece TinyDigit(int digit, int x) { return {x, 22, 4, 5, 412 + 5 * digit, 65}; }
// The caller picks the source row: the tests use 85 for the typed number and 70 for the shown
// point number.
Piece PadDigit(int digit, int x, int row) { return {x, 37, 7, 15, 412 + 7 * digit, row}; }

// A rectangle of the layout table in its lit look.
Piece Lit(const bar::LitRect& lit)
{
    // Only the source corner comes from the table's lit look; the panel position stays lit.rect.
    const bar::Point from = lit.Source();
    return {lit.rect.x, lit.rect.y, lit.rect.width, lit.rect.height, from.x, from.y};
}

// Glyph indices past the ten digits on the time and number strips: a minus sign, then the three
// markers Clock puts after the hours, the minutes and the seconds.
constexpr int kMinus = 10, kH = 11, kM = 12, kS = 13;

// The ball is keyed, so the white around it in the source leaves the dial visible. It is drawn at
// the dial place's coordinates moved by kBallShift.
Pieces Ball(int place)
{
    const bar::Rect& ball = jog::kBall;
    return {{jog::kDialX[place] + jog::kBallShift.x, jog::kDialY[place] + jog::kBallShift.y,
             ball.width, ball.height, ball.x, ball.y, true}};
}
// The knob moves right by value pixels from its track rectangle and always uses the track's look.
Piece Knob(const bar::KnobTrack& track, int value)
{
    const bar::Rect& k = track.knob;
    return {k.x + value, k.y, k.width, k.height, track.look.x, track.look.y};
}
// Both knobs default to zero, which is what the quiet bar shows.
Pieces Knobs(int knobX = 0, int volume = 0)
{
    return {Knob(bar::kPositionKnob, knobX), Knob(bar::kVolumeKnob, volume)};
}
// The pad's panel look, then the one key in its pressed look, read from the key's own rectangle
// moved by kKeyLookShift.
Pieces PadWithKey(int key)
{
    const bar::Rect& p = pad::kPanel;
    const bar::Rect& k = pad::kKeys[key];
    return {{p.x, p.y, p.width, p.height, pad::kLook.x, pad::kLook.y},
            {k.x, k.y, k.width, k.height, k.x + pad::kKeyLookShift.x, k.y + pad::kKeyLookShift.y}};
}
Pieces Three(const std::function<Piece(int, int)>& glyph, int a, int b, int c, const int (&xs)[3])
{
    return {glyph(a, xs[0]), glyph(b, xs[1]), glyph(c, xs[2])};
}
// TOTAL-TRACK: two three-digit numbers given as digits, and the minus between.
Pieces Numbers(int t1, int t2, int t3, int n1, int n2, int n3)
{
    // Digits are 8 pixels apart, so Numbers(0, 1, 2, 0, 0, 5) draws 012 at x 68 to 84, the minus
    // at 92 and 005 at x 100 to 116.
    return Join({Three(NumberGlyph, t1, t2, t3, {68, 76, 84}),
                 {NumberGlyph(kMinus, 92)},
                 Three(NumberGlyph, n1, n2, n3, {100, 108, 116})});
}
// Eight glyphs 8 pixels apart from x 136: a single hour digit, its marker, two minute digits, a
// marker, two second digits, a marker. Clock(1, 2, 5) reads 1, 02, 05. Only one hour digit exists,
// which is why ten hours are expected to read 9.
Pieces Clock(int h, int m, int sec)
{
    Pieces p;
    int x = 136;
    for (int g : {h, kH, m / 10, m % 10, kM, sec / 10, sec % 10, kS}) {
        p.push_back(TimeGlyph(g, x));
        x += 8;
    }
    return p;
}
// The raw counter: eight digits, keyed.
Pieces Counter(const std::string& digits)
{
    Pieces p;
    for (int i = 0; i < 8; ++i) {
        // digits must hold at least eight characters, each '0' to '9', because every index up to 7
        // is read and turned into a glyph number.
        p.push_back(TimeGlyph(digits[i] - '0', 136 + 8 * i));
        p.back().keyed = true;
    }
    return p;
}
// This piece appears in the expected bar for the idle and paused cases and not for the playing
// ones.
const Pieces kPlayWithoutMedia = {{237, 45, 37, 25, 441, 126}};
// The LCD with every entry digit at zero and the clock at 0, 00, 00, which the empty list and a
// position of "0" give.
const Pieces kQuietLcd = Join({Numbers(0, 0, 0, 0, 0, 0), Clock(0, 0, 0)});

// The device is built on the fixture's state and port, so BarStep's queries to the device are
// answered by port.replies and recorded in port.commands. list aliases the state's entries, and
// frame is the image each BarStep draws into.
struct DrawSkinTest : ::testing::Test {
    SkinSheets sheets;
    PlayerState s;
    RecordingPort port;
    MediaDevice device{s, port};
    PlayList& list = s.list.entries;
    QuietHost host{&port};
    IndexStore index;
    QImage frame;
    bool minimized = false;

    void SetUp() override
    {
        // SetUp stops the test here if the skin sheets did not load, since every pixel comparison
        // reads them.
        sheets.Load("", "");
        ASSERT_TRUE(sheets.Loaded());
        // A quiet bar: playing, nothing lit, the badge gone, the elapsed time.
        s.settings.badgeGone = true;
        s.settings.repeatMode = false;
        s.settings.timeDisplayMode = 1;
        // Every test starts at a position reply of "0", which keeps the clock at zero unless a
        // case sets its own reply.
        Position("0");
    }
    // The reply is read as milliseconds: "3725000" shows 1, 02, 05 on the clock.
    void Position(const std::string& reply) { port.replies["status movie position"] = reply; }
    // Each call is one composition, so counters that step once per composition advance once per
    // call.
    void Draw(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            BarStep({sheets, s, device, host, index, minimized}, frame);
    }

    // Pixels are compared as three bytes each, and Canvas and Source point straight into the
    // sheets' images.
    const std::uint8_t* Canvas(int x, int y) { return sheets.Canvas().PixelAddress(x, y); }
    const std::uint8_t* Source(int x, int y) { return sheets.Source().PixelAddress(x, y); }
    static bool White(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

    // The clean panel with the pieces laid over it in order must be exactly
    // what the canvas shows.
    void ExpectPanel(const Pieces& pieces)
    {
        // The clean panel copied here is the source's top-left 406 by 93 region; each row is
        // copied in one block of kW * 3 bytes.
        constexpr int kW = 406, kH = 93;
        std::vector<std::uint8_t> want(kW * kH * 3);
        for (int y = 0; y < kH; ++y)
            std::memcpy(&want[(y * kW) * 3], Source(0, y), kW * 3);
        for (const Piece& p : pieces) {
            for (int y = 0; y < p.h; ++y) {
                for (int x = 0; x < p.w; ++x) {
                    const std::uint8_t* src = Source(p.sx + x, p.sy + y);
                    // A keyed piece skips white source pixels, so whatever is already in want
                    // stays.
                    if (p.keyed && White(src))
                        continue;
                    // Pixels of a piece that fall past the panel's right or bottom edge are
                    // dropped, but their source is still read.
                    if (p.x + x < kW && p.y + y < kH)
                        std::memcpy(&want[((p.y + y) * kW + p.x + x) * 3], src, 3);
                }
            }
        }
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Every mismatching pixel is counted, and wrong++ == 0 holds only for the first,
                // so the failure message names the first wrong pixel in row order.
                if (std::memcmp(&want[(y * kW + x) * 3], Canvas(x, y), 3) != 0 && wrong++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first wrong pixel at (" << firstX << ", " << firstY << ")";
    }
    // The canvas rectangle holds the source rectangle.
    bool Shows(int x, int y, int w, int h, int sx, int sy)
    {
        for (int r = 0; r < h; ++r)
            if (std::memcmp(Canvas(x, y + r), Source(sx, sy + r), std::size_t(w) * 3) != 0)
                return false;
        return true;
    }
    int LayoutCalls() const
    {
        // Each layout the host performs is recorded by the port as the command "host: layout".
        return int(std::count(port.commands.begin(), port.commands.end(), "host: layout"));
    }
};

// A named bar state: setup changes the fresh state, position is the reply for the position query,
// and shows is the expected panel.
struct StateCase {
    const char* name;
    std::function<void(PlayerState&)> setup;
    std::string position;
    Pieces shows;
};

TEST_F(DrawSkinTest, EachStateShowsItsLampsAndDigitsAndNothingElse)
{
    const StateCase cases[] = {
        {"idle, no file open",
         [](PlayerState& s) { s.transport.mediaClosed = true; },
         "",
         Join({kPlayWithoutMedia, Ball(0), {Lit(356, 4, 6, 6)}, Knobs(), kQuietLcd})},
        {"elapsed time",
         [](PlayerState& s) {
             // Twelve entries with index 4 current read 012-005, so the current entry is shown
             // counted from one; 3725000 ms is 3725 s, that is 1 hour, 2 minutes and 5 seconds.
             FillList(s, 12);
             s.list.currentIndex = 4;
         },
         "3725000",
         Join({Ball(0), Knobs(), Numbers(0, 1, 2, 0, 0, 5), Clock(1, 2, 5)})},
        {"remaining time",
         [](PlayerState& s) {
             // Remaining time is 5000000 - 3725000 = 1275000 ms, that is 21 minutes 15 seconds,
             // shown with the minus glyph at x 128 and with no hours.
             s.settings.timeDisplayMode = 2;
             s.media.lengthMs = 5000000;
         },
         "3725000",
         Join({Ball(0), Knobs(), Numbers(0, 0, 0, 0, 0, 0), Clock(0, 21, 15),
               {TimeGlyph(kMinus, 128)}})},
        {"counter in milliseconds",
         [](PlayerState& s) {
             // With lengthMs equal to lengthFrames, the counter shows the raw position padded to
             // eight digits, 01234567, with two lit pieces under it.
             s.settings.timeDisplayMode = 0;
             s.media.lengthMs = s.media.lengthFrames = 5000;
         },
         "1234567",
         Join({Ball(0), Knobs(), Numbers(0, 0, 0, 0, 0, 0),
               Counter("01234567"), {Lit(141, 48, 15, 5), Lit(181, 48, 15, 5)}})},
        {"counter in frames",
         [](PlayerState& s) {
             // With a frame count unlike the length, the counter shows 00000042 and a single wider
             // lit piece instead of the two.
             s.settings.timeDisplayMode = 0;
             s.media.lengthMs = 5000;
             s.media.lengthFrames = 150;
         },
         "42",
         Join({Ball(0), Knobs(), Numbers(0, 0, 0, 0, 0, 0),
               Counter("00000042"), {Lit(141, 48, 39, 5)}})},
        {"paused",
         [](PlayerState& s) { s.transport.paused = true; },
         "",
         Join({{Lit(347, 4, 8, 6), {275, 19, 28, 23, 479, 100}}, Ball(0), {Lit(356, 4, 6, 6)},
               kPlayWithoutMedia, Knobs(), kQuietLcd})},
        {"searching back at level 3",
         [](PlayerState& s) { s.transport.searchLevel = -3; },
         "",
         Join({Ball(0), {Lit(330, 6, 9, 2), Lit(340, 4, 6, 6), Lit(356, 4, 6, 6)}, Knobs(),
               kQuietLcd})},
        {"searching forward at level 5",
         [](PlayerState& s) { s.transport.searchLevel = 5; },
         "",
         Join({Ball(0), {Lit(362, 6, 15, 2)}, Knobs(), kQuietLcd})},
        {"pad with a typed number and key 5 down",
         [](PlayerState& s) {
             // The typed number 47 reads 047 in the green digit row 85, and key 5 is held, so its
             // pressed look shows.
             s.settings.indexPadShown = true;
             s.points.typedNumber = 47;
             s.points.typedNumberTimer = 5;
             s.bar.padKey = 5;
             s.bar.padKeyTicks = PadPress::kHeld;
         },
         "",
         Join({{{313, 11, 77, 74, 520, 11}, {330, 47, 13, 11, 537, 147}},
               {PadDigit(0, 361, 85), PadDigit(4, 369, 85), PadDigit(7, 377, 85)}, Knobs(),
               kQuietLcd})},
        {"pad showing the point number",
         [](PlayerState& s) {
             s.settings.indexPadShown = true;
             s.points.indexNumber = 1203; // more than three digits hold: 999
         },
         "",
         Join({{{313, 11, 77, 74, 520, 11}},
               {PadDigit(9, 361, 70), PadDigit(9, 369, 70), PadDigit(9, 377, 70)}, Knobs(),
               kQuietLcd})},
        {"badge falling",
         [](PlayerState& s) {
             // The falling badge is a keyed piece at (134, 29) read from source (570, 370).
             s.settings.badgeGone = false;
             s.bar.badgeFall = 16;
             s.bar.badgeY = 10;
         },
         "",
         Join({Ball(0), Knobs(), kQuietLcd, {{134, 29, 70, 28, 570, 370, true}}})},
        {"marks in the glass, modes and knobs",
         [](PlayerState& s) {
             s.transport.abRepeatState = AbRepeat::kLooping;
             s.media.isMp3 = true;
             s.media.bitrateKbps = 128;
             s.media.sampleRateKhz = 48;
             s.settings.randomMode = s.settings.repeatMode = true;
             s.bar.positionKnobX = 100;
             s.bar.volumeLevel = 30;
             s.bar.titleLine = 1;
             s.windows.appActive = false;
         },
         "",
         Join({{Lit(163, 22, 9, 5), Lit(179, 22, 21, 5), Lit(173, 22, 4, 5), Lit(109, 22, 13, 5),
                TinyDigit(1, 127), TinyDigit(2, 132), TinyDigit(8, 137), Lit(142, 22, 16, 5),
                TinyDigit(4, 99), TinyDigit(8, 104), Lit(19, 51, 32, 11), Lit(19, 38, 32, 11)},
               Ball(0), Knobs(100, 30), kQuietLcd, {Lit(61, 22, 30, 5), Lit(12, 0, 46, 16)}})},
        {"zoom per cent",
         [](PlayerState& s) {
             s.video.zoomPercent = 150;
             s.video.zoomPercentTimer = 3;
         },
         "",
         Join({Ball(0), Knobs(), Three(NumberGlyph, 1, 5, 0, {100, 108, 116}),
               {Lit(72, 51, 49, 4), Lit(123, 62, 6, 6)}, Clock(0, 0, 0)})},
        {"ten hours show 9 hours, more than 999 entries show 999",
         [](PlayerState& s) {
             // 37230000 ms is 10 hours, 20 minutes and 30 seconds; the hour digit holds at 9, and
             // 1234 entries with index 1233 current read 999-999.
             FillList(s, 1234);
             s.list.currentIndex = 1233;
         },
         "37230000",
         Join({Ball(0), Knobs(), Numbers(9, 9, 9, 9, 9, 9), Clock(9, 20, 30)})},
        {"a thousand entries, the first playing, read 999-001",
         [](PlayerState& s) { FillList(s, 1000); },
         "",
         Join({Ball(0), Knobs(), Numbers(9, 9, 9, 0, 0, 1), Clock(0, 0, 0)})},
        {"remaining time at the very end",
         [](PlayerState& s) {
             // Remaining time is 5000 - 5000 = 0, so the clock reads zero with the minus still
             // drawn.
             s.settings.timeDisplayMode = 2;
             s.media.lengthMs = 5000;
         },
         "5000",
         Join({Ball(0), Knobs(), kQuietLcd, {TimeGlyph(kMinus, 128)}})},
        {"remaining time past the end stays at zero",
         [](PlayerState& s) {
             // A position of 9000 past a length of 5000 still reads zero rather than a negative
             // time.
             s.settings.timeDisplayMode = 2;
             s.media.lengthMs = 5000;
         },
         "9000",
         Join({Ball(0), Knobs(), kQuietLcd, {TimeGlyph(kMinus, 128)}})},
        {"a position that is not a number reads 0",
         [](PlayerState&) {},
         "abc",
         Join({Ball(0), Knobs(), kQuietLcd})},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is reset and SetUp rerun before each case, so no setting from an earlier case
        // leaks into the next; SetUp's position is then replaced by the case's own reply.
        s = PlayerState();
        SetUp();
        c.setup(s);
        Position(c.position);
        Draw();
        ExpectPanel(c.shows);
    }
}

TEST_F(DrawSkinTest, SlotsWithoutAControlLightNothing)
{
    // These four lamp slots have no control in the layout table, so lighting any one of them must
    // leave the bar quiet.
    for (int slot : {8, 9, 18, 19}) {
        SCOPED_TRACE(slot);
        // All lamp counters are cleared each time, so only one slot is lit per iteration.
        std::fill(std::begin(s.bar.buttonLitTicks), std::end(s.bar.buttonLitTicks), 0);
        s.bar.buttonLitTicks[slot] = 1;
        Draw();
        ExpectPanel(Join({Ball(0), Knobs(), kQuietLcd}));
    }
}

// One control of the layout table: how a press reaches it in the mouse
// handler, and how the player lights it and what the bar then shows.
struct ControlCase {
    // hit is the rectangle the mouse handler tests and right chooses the right button. beforePress
    // prepares the rig's state, reached tells whether the press acted on this control, and light
    // with shows gives the lit look to compare.
    std::string name;
    bar::HitRect hit;
    bool right;
    std::function<void(PlayerState&)> beforePress;
    std::function<bool(const PlayerState&, const MouseOutcome&)> reached;
    std::function<void(PlayerState&)> light; // empty: nothing lit of its own
    Pieces shows;
};

// One case per lamp control, per pad key and per named control. Cases with an empty light are only
// checked for where a press lands.
std::vector<ControlCase> ControlCases()
{
    const auto none = [](PlayerState&) {};
    const Pieces quiet = Join({Ball(0), Knobs(), kQuietLcd});
    std::vector<ControlCase> cases;
    for (const bar::Control* c : bar::kLampControls) {
        const int slot = c->lamp;
        cases.push_back({"lamp " + std::to_string(slot), c->hit, false,
                         // STILL's first lamp is for a press while paused.
                         [slot](PlayerState& s) {
                             // Only the STILL-while-paused slot presses on a paused bar; every
                             // other lamp is pressed while playing.
                             s.transport.paused = slot == lamp::kStillWhilePaused ? 1 : 0;
                         },
                         [slot](const PlayerState& s, const MouseOutcome&) {
                             // A press counts only if this slot's lamp is at 1 and no other lamp
                             // is, so a press that lights a neighbouring lamp fails.
                             return s.bar.buttonLitTicks[slot] == 1
                                    && std::count(std::begin(s.bar.buttonLitTicks),
                                                  std::end(s.bar.buttonLitTicks), 1)
                                           == 1;
                         },
                         [slot](PlayerState& s) { s.bar.buttonLitTicks[slot] = 1; },
                         Join({{Lit(c->lit)}, quiet})});
    }
    // Keys run from 1 to kKeyCount, and the pad is shown before the press. The lit bar shows the
    // pad with that key down and 000 in the plain row 70.
    for (int key = 1; key <= pad::kKeyCount; ++key) {
        cases.push_back(
            {"pad key " + std::to_string(key),
             {pad::kKeys[key], false},
             false,
             [](PlayerState& s) { s.settings.indexPadShown = true; },
             [key](const PlayerState& s, const MouseOutcome&) { return s.bar.padKey == key; },
             [key](PlayerState& s) {
                 s.settings.indexPadShown = true;
                 s.bar.padKey = key;
                 s.bar.padKeyTicks = PadPress::kHeld;
             },
             Join({PadWithKey(key),
                   {PadDigit(0, 361, 70), PadDigit(0, 369, 70), PadDigit(0, 377, 70)},
                   Knobs(),
                   kQuietLcd})});
    }
    // The quiet bar plays, repeats and shows the elapsed time.
    cases.push_back(
        {"random", bar::kRandom.hit, false, none,
         [](const PlayerState& s, const MouseOutcome&) { return s.settings.randomMode; },
         [](PlayerState& s) { s.settings.randomMode = true; },
         Join({{Lit(bar::kRandom.lit)}, quiet})});
    // Repeat is cleared before the press, so reached sees the press turn it on.
    cases.push_back(
        {"repeat", bar::kRepeat.hit, false, [](PlayerState& s) { s.settings.repeatMode = false; },
         [](const PlayerState& s, const MouseOutcome&) { return s.settings.repeatMode; },
         [](PlayerState& s) { s.settings.repeatMode = true; },
         Join({{Lit(bar::kRepeat.lit)}, quiet})});
    // The rig presses in the elapsed mode 1, so a press on the time display is expected to move it
    // to mode 2.
    cases.push_back(
        {"time display",
         bar::kTimeDisplay.hit,
         false,
         none,
         [](const PlayerState& s, const MouseOutcome&) { return s.settings.timeDisplayMode == 2; },
         {},
         {}});
    // From the rig's starting state, a press on A-B moves to kTakeA, and the lit bar shows the A
    // mark with the loop mark.
    cases.push_back(
        {"A-B", bar::kAbButton.hit, false, none,
         [](const PlayerState& s, const MouseOutcome&) {
             return s.transport.abRepeatState == AbRepeat::kTakeA;
         },
         [](PlayerState& s) { s.transport.abRepeatState = AbRepeat::kTakeA; },
         Join({{Lit(bar::LitRect{bar::kMarkA}), Lit(bar::LitRect{bar::kMarkLoop})}, quiet})});
    cases.push_back(
        {"zoom display",
         bar::kZoomDisplay.hit,
         false,
         none,
         [](const PlayerState& s, const MouseOutcome&) { return s.bar.zoomPercentPinned; },
         {},
         {}});
    cases.push_back({"title window",
                     bar::kTitleWindow.hit,
                     false,
                     none,
                     [](const PlayerState& s, const MouseOutcome&) { return s.bar.titleLine == 1; },
                     {},
                     {}});
    cases.push_back({"minimise",
                     bar::kMinimise.hit,
                     false,
                     none,
                     [](const PlayerState&, const MouseOutcome& out) { return out.minimize; },
                     {},
                     {}});
    cases.push_back(
        {"top strip",
         bar::kTopStripHit,
         true,
         none,
         [](const PlayerState& s, const MouseOutcome&) { return s.settings.titleInTopStrip; },
         {},
         {}});
    return cases;
}

// A press on a bar of its own, so the composition's state stays quiet.
struct Press : MouseRig {
    MouseOutcome out;

    Press(const ControlCase& c, int x, int y)
    {
        s.settings.badgeGone = true;
        s.settings.timeDisplayMode = 1;
        c.beforePress(s);
        // The rig's state copies SetUp's badge and time mode before beforePress runs, so presses
        // see the same quiet bar the draws do.
        out = c.right ? mouse.RightDown(x, y) : mouse.LeftDown(x, y, false);
    }
};

TEST_F(DrawSkinTest, EachControlIsHitAtItsCornersAndLightsItsRectangle)
{
    const std::vector<ControlCase> cases = ControlCases();
    // A pixel two controls share goes to the one the mouse tests first.
    auto shared = [&](const ControlCase& c, int x, int y) {
        // Rectangles equal to this control's own on the panel do not count as sharing, so a
        // control listed twice with one hit area is still pressed.
        const bar::Rect own = c.hit.OnPanel();
        return std::any_of(cases.begin(), cases.end(), [&](const ControlCase& other) {
            const bar::Rect r = other.hit.OnPanel();
            const bool same =
                r.x == own.x && r.y == own.y && r.width == own.width && r.height == own.height;
            return !same && other.hit.Contains(x, y);
        });
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each corner, both edges included, and the pixel diagonally out from it.
        const bar::Rect r = c.hit.OnPanel();
        for (int right : {0, 1}) {
            for (int bottom : {0, 1}) {
                // right and bottom pick each corner with the far edges included: a rectangle at x
                // 10 with width 5 is pressed at x 10 and 15, and missed at 9 and 16.
                const int x = r.x + right * r.width, y = r.y + bottom * r.height;
                SCOPED_TRACE(testing::Message() << "corner " << x << ", " << y);
                if (!shared(c, x, y)) {
                    const Press in(c, x, y);
                    EXPECT_TRUE(c.reached(in.s, in.out));
                }
                // The pixel just outside is tested even when the corner itself is shared, because
                // no control should be reached from outside its own rectangle.
                const Press out(c, x + (right ? 1 : -1), y + (bottom ? 1 : -1));
                EXPECT_FALSE(c.reached(out.s, out.out));
            }
        }
        if (!c.light)
            continue;
        // The lit look is checked on a fresh fixture state, with the quiet bar from SetUp under
        // the control's own light.
        s = PlayerState();
        SetUp();
        c.light(s);
        Draw();
        ExpectPanel(c.shows);
    }
}

TEST_F(DrawSkinTest, LampStaysLitWhileTheButtonIsHeldThenForItsCount)
{
    // Lamp slot 3 lights the rectangle at (237, 19), 37 by 23.
    const Piece stop = Lit(237, 19, 37, 23);
    s.bar.buttonLitTicks[3] = 2;
    s.bar.mouseButtonHeld = true;
    // While the mouse button is held, the counter of 2 does not run down, so the lamp stays lit
    // through all 30 compositions.
    for (int i = 0; i < 30; ++i) {
        Draw();
        ASSERT_TRUE(Shows(stop.x, stop.y, stop.w, stop.h, stop.sx, stop.sy)) << i;
    }
    s.bar.mouseButtonHeld = false;
    // After release, the lamp stays lit for its 2 counted compositions and is clean on the third.
    Draw(2);
    EXPECT_TRUE(Shows(stop.x, stop.y, stop.w, stop.h, stop.sx, stop.sy));
    Draw();
    EXPECT_TRUE(Shows(stop.x, stop.y, stop.w, stop.h, stop.x, stop.y)); // clean again
}

TEST_F(DrawSkinTest, TypedNumberBlinksNineCompositionsOnSixOff)
{
    s.settings.indexPadShown = true;
    s.points.typedNumber = 888;
    s.points.typedNumberTimer = 200;
    int shown = 0;
    // Over 15 compositions, each one shows either three green 8s or the empty display, never both
    // or neither, and 9 of them show the digits.
    for (int i = 0; i < 15; ++i) {
        Draw();
        const bool on = Shows(361, 37, 7, 15, 468, 85) && Shows(369, 37, 7, 15, 468, 85)
                        && Shows(377, 37, 7, 15, 468, 85);      // three green 8s
        // The empty display is read 207 source pixels to the right of the pad display's panel
        // position.
        const bool off = Shows(361, 37, 23, 15, 361 + 207, 37); // the pad's empty display
        ASSERT_NE(on, off) << i;
        shown += on ? 1 : 0;
    }
    EXPECT_EQ(shown, 9);
}

TEST_F(DrawSkinTest, PadKeyActsOnlyOnceTheMouseLetsGo)
{
    s.settings.indexPadShown = true;
    // While the key is held, nothing is added and the key stays chosen; its pressed look is read
    // from (565, 155).
    s.bar.padKey = 15; // ENTER adds a point at the position
    s.bar.padKeyTicks = PadPress::kHeld;
    Position("4000");
    Draw();
    EXPECT_TRUE(index.pointTimes.empty());
    EXPECT_EQ(s.bar.padKey, 15);
    EXPECT_TRUE(Shows(358, 55, 29, 15, 565, 155));

    // On release, one composition adds the point at the position reply "4000" and clears both the
    // key and its press state.
    s.bar.padKeyTicks = PadPress::kReleased;
    Draw();
    EXPECT_EQ(index.pointTimes, std::vector<std::string>{"4000"});
    EXPECT_EQ(s.bar.padKey, -1);
    EXPECT_EQ(s.bar.padKeyTicks, PadPress::kNone);
}

TEST_F(DrawSkinTest, ReleasedRingLampFadesOutAndIsThenNotDrawn)
{
    // The lamp at 255 has faded already after one composition, so it no longer matches the fully
    // lit source.
    s.bar.ringFade = 255;
    Draw();
    EXPECT_FALSE(Shows(349, 12, 5, 5, 349, 12)); // nearly the lit lamp
    int compositions = 1;
    // The loop counts compositions until the fade reaches -256 or below, stopping at 100 if it
    // never does.
    while (s.bar.ringFade > -256 && compositions < 100) {
        Draw();
        ++compositions;
    }
    EXPECT_EQ(compositions, 21); // 255 down to -270 by 25
    // Three more compositions leave the fade at -270, and nothing of the lamp is drawn any longer.
    Draw(3);
    EXPECT_EQ(s.bar.ringFade, -270);
    ExpectPanel(Join({Ball(0), Knobs(), kQuietLcd}));
}

TEST_F(DrawSkinTest, DialFollowsThePointerAtMostThreePlacesPerComposition)
{
    // pos is where the dial stands and mark is where its ball is drawn after one composition from
    // place 0.
    struct Turn {
        int target;
        int pos, mark; // after one composition, from place 0
    };
    const Turn turns[] = {
        {5, 3, 9},   // five ahead: three of them now
        {10, 10, 2}, // two behind
        {6, 9, 3},   // half a turn: backward
    };
    // Places wrap around 12, as the cases show: a target of 10 is two places behind 0, and 6 is
    // reached by going back to 9.
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.target);
        s.bar.dialPos = s.bar.dialMarkPos = 0;
        s.bar.dialTarget = t.target;
        // Lamp slot 12 is lit and the button held during the composition, and the search level
        // must stay at zero while playing.
        s.bar.buttonLitTicks[12] = 5;
        s.bar.mouseButtonHeld = true;
        Draw();
        EXPECT_EQ(s.bar.dialPos, t.pos);
        EXPECT_EQ(s.bar.dialMarkPos, t.mark);
        EXPECT_EQ(s.transport.searchLevel, 0); // turning while playing does not search
        ExpectPanel(Join({Ball(t.mark), Knobs(), kQuietLcd}));
    }
}

TEST_F(DrawSkinTest, NarrowTitleScrollsAsTitleGapTitle)
{
    // Title text " Hi |" is rendered onto the text sheet, and its width in pixels lands in
    // titleTextWidths[0].
    RenderTitleText(sheets.Text(), s, " Hi |", " ");
    const int width = s.bar.titleTextWidths[0];
    ASSERT_GT(width, 5);
    ASSERT_LT(width, 40);
    s.bar.titleScrollStarted = true;
    // Three scroll offsets are checked: the title at the window's left, half of it scrolled out,
    // and the title 30 pixels in from the left.
    for (int scroll : {0, width / 2, -30}) {
        SCOPED_TRACE(scroll);
        s.bar.titleScrollX = scroll;
        Draw();
        // Window column c shows title column c - start, or of the repeat
        // beyond a 50-pixel gap; text ink takes the green band's colour.
        const int start = -scroll;
        int ink[2] = {0, 0};
        // The window is 141 columns from panel x 60 and 19 rows from y 28. Title sheet row 20 + r
        // maps to window row r, and ink pixels take the source colour 99 rows lower.
        for (int c = 0; c < 141; ++c) {
            int column = -1, copy = 0;
            if (c - start >= 0 && c - start < width)
                column = c - start;
            else if (c - start - width - 50 >= 0 && c - start - width - 50 < width)
                column = c - start - width - 50, copy = 1;
            for (int r = 0; r < 19; ++r) {
                const bool glyph =
                    column >= 0 && !White(sheets.Text().PixelAddress(column, 20 + r));
                const std::uint8_t* want = glyph ? Source(60 + c, 127 + r) : Source(60 + c, 28 + r);
                ASSERT_EQ(std::memcmp(Canvas(60 + c, 28 + r), want, 3), 0) << c << "," << r;
                ink[copy] += glyph ? 1 : 0;
            }
        }
        // Both the first copy and the repeat must have drawn ink at every offset, so the gap of 50
        // is checked on both sides.
        EXPECT_GT(ink[0], 0);
        EXPECT_GT(ink[1], 0);
    }
    // At scroll == width the repeat stands at window column 50, and after the step it becomes the
    // first copy at scroll -50.
    s.bar.titleScrollX = width;
    Draw();
    EXPECT_EQ(s.bar.titleScrollX, -50); // the next step goes on from the repeat
}

TEST_F(DrawSkinTest, CaptionLineIsCentredInTheGlassAndTheTopStrip)
{
    index.titleLines = {"", "Caption"};
    // Only point 0 has a time and captions are marked loaded, so the caption lines apply from the
    // start of the file.
    s.points.indexPointTimes.fill(-1);
    s.points.indexPointTimes[0] = 0;
    s.points.indexTitlesLoaded = true;
    s.bar.titleLine = 2;
    s.settings.titleInTopStrip = true;
    s.points.indexPointCursor = 99; // beyond the list: its last line
    s.points.indexDisplayDirty = 1;
    // The step clears the dirty flag and measures the shown line wider than 10 pixels.
    Draw();
    EXPECT_EQ(s.points.indexDisplayDirty, 0);
    EXPECT_GT(s.bar.indexLineShown, 10);

    // The columns where the canvas differs from the source skin shifted down
    // by skinRows: the ink of the line.
    auto inkSpan = [&](int x0, int x1, int y0, int y1, int skinRows) {
        // first and last stay -1 when nothing differs, which the ASSERT_GE checks then catch.
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (std::memcmp(Canvas(x, y), Source(x, y + skinRows), 3) != 0) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        return std::make_pair(first, last);
    };
    const auto lcd = inkSpan(60, 201, 28, 47, 0);
    ASSERT_GE(lcd.first, 60);
    // The glass spans x 60 to 200, so a centred line's ink should centre near 132, within 4
    // pixels.
    EXPECT_NEAR((lcd.first + lcd.second) / 2.0, 60 + 72, 4);
    // The top strip is the second panel's, with the line in its lit colour.
    const auto strip = inkSpan(58, 294, 0, 17, 200);
    ASSERT_GE(strip.first, 58);
    EXPECT_NEAR((strip.first + strip.second) / 2.0, 58 + 117, 4);
}

// The track a key chose shows for its marquee steps where the zoom per cent
// would, in the LCD's green, then the per cent comes back.
TEST_F(DrawSkinTest, TrackLabelTakesTheZoomPerCentsPlaceForAWhile)
{
    FillList(s, 1); // the marquee steps only with a list
    s.video.zoomPercent = 150;
    s.video.zoomPercentTimer = 50;
    s.bar.trackLabelTimer = 2;
    PrintTrackLabel(sheets.Text(), "字 jpn 日本語");
    Draw();
    // The label area is 63 by 14 at (66, 52). Pixels changed outside it, within x 60 to 134 and y
    // 45 to 74, would mean the per cent or a caption was still drawn.
    const QRect label(66, 52, 63, 14);
    int ink = 0, outside = 0;
    for (int y = 45; y < 75; ++y)
        for (int x = 60; x < 135; ++x)
            if (std::memcmp(Canvas(x, y), Source(x, y), 3) != 0)
                ++(label.contains(x, y) ? ink : outside);
    EXPECT_GT(ink, 40);
    EXPECT_EQ(outside, 0); // no per cent, no caption over it
    // Its steps run out with the marquee's; the per cent shows again.
    for (int i = 0; i < 40 && s.bar.trackLabelTimer > 0; ++i)
        Draw();
    EXPECT_EQ(s.bar.trackLabelTimer, 0);
    Draw();
    EXPECT_TRUE(Shows(72, 51, 49, 4, 72, 151));
}

// A speed other than 1.0 shows in the same place, in place of the entry
// numbers, for as long as it holds; a track label or a size still goes first.
TEST_F(DrawSkinTest, ASpeedOtherThanNormalShowsWhereTheEntryNumbersShow)
{
    FillList(s, 3);
    const QRect label(66, 52, 63, 14);
    // inkIn counts pixels that differ from the clean source inside and outside the area, over the
    // same block the track label test uses.
    const auto inkIn = [&](const QRect& area) {
        int ink = 0, outside = 0;
        for (int y = 45; y < 75; ++y)
            for (int x = 60; x < 135; ++x)
                if (std::memcmp(Canvas(x, y), Source(x, y), 3) != 0)
                    ++(area.contains(x, y) ? ink : outside);
        return std::make_pair(ink, outside);
    };
    // The entry numbers' ink is taken first, so it can be compared with the speed label and
    // matched again at the end.
    Draw();
    const auto numbers = inkIn(label);
    ASSERT_TRUE(PrintSpeedLabel(sheets.Text(), "×1.25"));
    s.transport.speedPercent = 125;
    Draw();
    const auto speed = inkIn(label);
    EXPECT_GT(speed.first, 20);
    EXPECT_EQ(speed.second, 0);
    EXPECT_NE(speed, numbers);
    // A size shown for a moment goes first.
    s.video.zoomPercent = 150;
    s.video.zoomPercentTimer = 50;
    Draw();
    EXPECT_TRUE(Shows(72, 51, 49, 4, 72, 151));
    // With both the size and the speed back to normal, the ink must equal the numbers' exactly.
    s.video.zoomPercentTimer = 0;
    s.transport.speedPercent = 100;
    Draw();
    EXPECT_EQ(inkIn(label), numbers);
}

TEST_F(DrawSkinTest, BadgeFallsOffInAboutTwentyCompositionsForGood)
{
    s.settings.badgeGone = false;
    s.bar.badgeFall = 1; // clicked
    // The badge's y may only grow while it falls; the loop stops at 100 compositions if the badge
    // never goes.
    int compositions = 0;
    int lastY = s.bar.badgeY;
    while (!s.settings.badgeGone && compositions < 100) {
        Draw();
        ++compositions;
        EXPECT_GE(s.bar.badgeY, lastY);
        lastY = s.bar.badgeY;
    }
    EXPECT_GE(compositions, 18);
    EXPECT_LE(compositions, 25);
    // Once gone, five more compositions leave the panel fully quiet, so the badge does not come
    // back.
    Draw(5);
    ExpectPanel(Join({Ball(0), Knobs(), kQuietLcd}));
}

TEST_F(DrawSkinTest, ABarThatLooksAsItDidIsNotComposedAgain)
{
    BarLook shown;
    // BarStep returns true when it composes, and shown keeps the look of the last composed bar for
    // comparison.
    auto step = [&] { return BarStep({sheets, s, device, host, index, minimized, &shown}, frame); };
    EXPECT_TRUE(step());
    step(); // the empty title's scroll settles
    const QImage first = frame.copy();
    // Lamps counting down below zero and the tick's own counters change
    // nothing on the bar.
    EXPECT_FALSE(step());
    EXPECT_FALSE(step());
    EXPECT_EQ(frame, first);
    // What the bar shows does.
    s.settings.randomMode = true;
    EXPECT_TRUE(step());
    EXPECT_NE(frame, first);
    // So does new text on the title sheet.
    EXPECT_FALSE(step());
    RenderTitleText(sheets.Text(), s, " Another title |", " ");
    EXPECT_TRUE(step());
}

// Each value the composition shows, changed alone, changes the look: a
// value left out of BarLook::Of would keep a changed bar off the screen.
// The table has one row per value the look holds, so a value added there
// without a row here fails too.
TEST_F(DrawSkinTest, EachValueTheBarShowsChangesItsLook)
{
    // A length of 60000 ms is set first, so the rows that change the length or the frames move
    // away from it.
    s.media.lengthMs = 60000;
    const struct {
        const char* what;
        std::function<void(PlayerState&, SkinSheets&)> change;
    } cases[] = {
        {"the sheets",
         [](PlayerState& p, SkinSheets& k) { RenderTitleText(k.Text(), p, " T |", " "); }},
        {"A-B",
         [](PlayerState& p, SkinSheets&) { p.transport.abRepeatState = AbRepeat::kLooping; }},
        {"closed", [](PlayerState& p, SkinSheets&) { p.transport.mediaClosed = true; }},
        {"paused", [](PlayerState& p, SkinSheets&) { p.transport.paused = true; }},
        {"search level", [](PlayerState& p, SkinSheets&) { p.transport.searchLevel = 2; }},
        {"frame step", [](PlayerState& p, SkinSheets&) { p.transport.frameStep = true; }},
        {"MP3", [](PlayerState& p, SkinSheets&) { p.media.isMp3 = true; }},
        {"audio rates", [](PlayerState& p, SkinSheets&) { p.media.audioRates = true; }},
        {"bit rate", [](PlayerState& p, SkinSheets&) { p.media.bitrateKbps = 128; }},
        {"sampling rate", [](PlayerState& p, SkinSheets&) { p.media.sampleRateKhz = 44; }},
        {"length", [](PlayerState& p, SkinSheets&) { p.media.lengthMs = 50000; }},
        {"frames", [](PlayerState& p, SkinSheets&) { p.media.lengthFrames = 30; }},
        {"RANDOM", [](PlayerState& p, SkinSheets&) { p.settings.randomMode = true; }},
        {"REPEAT", [](PlayerState& p, SkinSheets&) { p.settings.repeatMode = true; }},
        {"pad shown", [](PlayerState& p, SkinSheets&) { p.settings.indexPadShown = true; }},
        {"time mode", [](PlayerState& p, SkinSheets&) { p.settings.timeDisplayMode = 2; }},
        {"title on top", [](PlayerState& p, SkinSheets&) { p.settings.titleInTopStrip = true; }},
        {"badge gone", [](PlayerState& p, SkinSheets&) { p.settings.badgeGone = false; }},
        {"a lamp", [](PlayerState& p, SkinSheets&) { p.bar.buttonLitTicks[lamp::kStop] = 3; }},
        {"position knob", [](PlayerState& p, SkinSheets&) { p.bar.positionKnobX = 9; }},
        {"volume", [](PlayerState& p, SkinSheets&) { p.bar.volumeLevel = 9; }},
        {"dial mark", [](PlayerState& p, SkinSheets&) { p.bar.dialMarkPos = 3; }},
        {"ring lamp", [](PlayerState& p, SkinSheets&) { p.bar.ringLampShown = true; }},
        {"ring level", [](PlayerState& p, SkinSheets&) { p.bar.ringLevel = 2; }},
        {"ring fade", [](PlayerState& p, SkinSheets&) { p.bar.ringFade = 0; }},
        {"pad key", [](PlayerState& p, SkinSheets&) { p.bar.padKey = 3; }},
        {"pad number", [](PlayerState& p, SkinSheets&) { p.bar.padDisplayNumber = 7; }},
        {"pad green", [](PlayerState& p, SkinSheets&) { p.bar.padDisplayGreen = true; }},
        {"pad lit", [](PlayerState& p, SkinSheets&) { p.bar.padDisplayLit = false; }},
        {"zoom pinned", [](PlayerState& p, SkinSheets&) { p.bar.zoomPercentPinned = true; }},
        {"LCD time", [](PlayerState& p, SkinSheets&) { p.bar.lcdPosition = 5000; }},
        {"title line", [](PlayerState& p, SkinSheets&) { p.bar.titleLine = title_line::kTag; }},
        {"title width 0", [](PlayerState& p, SkinSheets&) { p.bar.titleTextWidths[0] = 40; }},
        {"title width 1", [](PlayerState& p, SkinSheets&) { p.bar.titleTextWidths[1] = 40; }},
        {"title width 2", [](PlayerState& p, SkinSheets&) { p.bar.titleTextWidths[2] = 40; }},
        {"title scroll", [](PlayerState& p, SkinSheets&) { p.bar.titleScrollX = 4; }},
        {"index line left", [](PlayerState& p, SkinSheets&) { p.bar.indexLineLeft = 4; }},
        {"index line shown", [](PlayerState& p, SkinSheets&) { p.bar.indexLineShown = 4; }},
        {"strip line left", [](PlayerState& p, SkinSheets&) { p.bar.stripLineLeft = 4; }},
        {"strip line shown", [](PlayerState& p, SkinSheets&) { p.bar.stripLineShown = 4; }},
        {"knob fade", [](PlayerState& p, SkinSheets&) { p.bar.knobFade = 0; }},
        {"badge x", [](PlayerState& p, SkinSheets&) { p.bar.badgeX = 2; }},
        {"badge y", [](PlayerState& p, SkinSheets&) { p.bar.badgeY = 2; }},
        {"zoom per cent", [](PlayerState& p, SkinSheets&) { p.video.zoomPercent = 150; }},
        {"zoom shown", [](PlayerState& p, SkinSheets&) { p.video.zoomPercentTimer = 5; }},
        {"track label", [](PlayerState& p, SkinSheets&) { p.bar.trackLabelTimer = 5; }},
        {"list count",
         [](PlayerState& p, SkinSheets&) { p.list.entries.AddSortedMany({"/a.mpg"}); }},
        {"current entry", [](PlayerState& p, SkinSheets&) { p.list.currentIndex = 1; }},
        {"selection", [](PlayerState& p, SkinSheets&) { p.list.selectionPending = true; }},
        {"captions", [](PlayerState& p, SkinSheets&) { p.points.indexTitlesLoaded = true; }},
        {"first point", [](PlayerState& p, SkinSheets&) { p.points.indexPointTimes[0] = 100; }},
        {"active", [](PlayerState& p, SkinSheets&) { p.windows.appActive = false; }},
        {"speed", [](PlayerState& p, SkinSheets&) { p.transport.speedPercent = 125; }},
    };
    // The look must hold exactly one value per row of the table.
    EXPECT_EQ(BarLook::Of(s, sheets).Count(), static_cast<int>(std::size(cases)));
    for (const auto& c : cases) {
        const BarLook before = BarLook::Of(s, sheets);
        // Each change is applied to a copy of the state, so the rows do not add up; the sheets row
        // does change the shared sheets.
        PlayerState changed = s;
        c.change(changed, sheets);
        EXPECT_NE(BarLook::Of(changed, sheets), before) << c.what;
    }
}

TEST(BarLookDeathTest, ALookPastItsCapacityStopsTheProgram)
{
    // The threadsafe death-test style reruns the test in a child process before the expected
    // crash.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    BarLook look;
    // Filling to exactly kCapacity is allowed; the next Add must end the program with a message
    // containing "more than".
    for (int i = 0; i < BarLook::kCapacity; ++i)
        look.Add(i);
    EXPECT_EQ(look.Count(), BarLook::kCapacity);
    EXPECT_DEATH(look.Add(0), "more than");
}

// The device's position moves on every tick; the bar is composed again only
// when the time it shows changes: each second on the clocks, on every move
// for the raw counter. Measuring the unchanged title line changes nothing.
TEST_F(DrawSkinTest, TheBarIsComposedAgainWhenTheTimeItShowsChanges)
{
    s.media.lengthMs = 60000;
    struct Case {
        // withinASecond tells whether a move within the same second composes again, which only the
        // raw counter is expected to do.
        int mode;
        bool withinASecond;
    };
    const Case cases[] = {
        {time_display::kRemaining, false},
        {time_display::kElapsed, false},
        {time_display::kCounter, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        s.settings.timeDisplayMode = c.mode;
        BarLook shown;
        auto at = [&](const char* position) {
            port.replies["status movie position"] = position;
            // A file without captions: the position poll asks at every tick
            // for the index line to be measured again.
            s.points.indexPointTimes.fill(-1);
            s.points.indexDisplayDirty = 1;
            return BarStep({sheets, s, device, host, index, minimized, &shown}, frame);
        };
        // 12.5 s in: 12 s elapsed, 47 s remaining, until 13 s in.
        EXPECT_TRUE(at("12500"));
        at("12500"); // the empty title's scroll settles
        EXPECT_FALSE(at("12500"));
        EXPECT_EQ(at("12530"), c.withinASecond);
        EXPECT_EQ(at("12990"), c.withinASecond);
        EXPECT_TRUE(at("13500"));
    }
}

TEST_F(DrawSkinTest, RestoreLaysTheVideoOutAgain)
{
    struct Restore {
        // state, relayout and minimizedNow set the step's input; stateAfter, activeAfter and
        // layouts are the expected minimise state, active flag and number of layouts.
        int state, relayout;
        bool minimizedNow;
        int stateAfter, activeAfter, layouts;
    };
    const Restore cases[] = {
        {2, 0, true, 3, 0, 1},                          // just minimised: laid out once
        {2, 1, true, 3, 0, 1},                          // by the control: still once
        {3, 1, true, 3, 0, 1},                          // asked again while minimised
        {3, 0, true, 3, 0, 0},  {3, 0, false, 0, 1, 0}, // back: active again
        {2, 1, false, 0, 1, 0},                         // back before the tick: nothing to do
        {1, 1, true, 1, 0, 1},                          // the control: the picture goes
        {3, 1, false, 0, 1, 0},                         // back: the picture never went
        {0, 1, false, 0, 0, 0},                         // nothing kept: nothing to ask
        {1, 0, false, 0, 1, 1}, {1, 0, true, 1, 0, 0},  {0, 0, false, 0, 0, 0},
    };
    for (const Restore& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.minimizedNow);
        // Commands are cleared per case, so LayoutCalls counts only this case's layouts.
        port.commands.clear();
        s.windows.minimizeState = static_cast<Minimize>(c.state);
        s.requests.bar.relayout = c.relayout;
        // The app is made inactive first, so an expected active flag of 1 shows that the step made
        // it active.
        s.windows.appActive = false;
        minimized = c.minimizedNow;
        Draw();
        EXPECT_EQ(s.windows.minimizeState, static_cast<Minimize>(c.stateAfter));
        EXPECT_EQ(s.windows.appActive, c.activeAfter);
        // Every case expects the relayout request to be used up, whether or not it led to a
        // layout.
        EXPECT_EQ(s.requests.bar.relayout, 0);
        EXPECT_EQ(LayoutCalls(), c.layouts);
    }
}

} // namespace
