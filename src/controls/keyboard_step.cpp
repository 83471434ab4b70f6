#include "controls/keyboard_step.h"

#include <algorithm>

namespace {

constexpr int kSpaceHoldTicks = 5;
constexpr int kArrowHoldTicks = 7;
constexpr int kSizeHoldTicks = 2;

constexpr double kCropStep = 0.01;
constexpr double kZoomXMin = 0.1;
constexpr double kZoomYMin = -0.75;
constexpr double kZoomMax = 1.0;

// Every key the step polls.
constexpr int kPolledKeys[] = {
    key::kEnter,  key::kAlt,
    'N',          key::kOpenBracket,
    'M',          key::kCloseBracket,
    key::kComma,  key::kShift,
    key::kRight,  key::kLeft,
    key::kPeriod, key::kSpace,
    'X',          'Z',
    'S',          key::kControl,
    'A',          'Q',
    'C',          'B',
    'V',          'F',
    'G',          'J',
    'K',          key::kEscape,
    'E',          'R',
    'Y',          'U',
    'I',          'O',
    'P',
};

struct Key {
    bool down = false;
    bool pressed = false; // down now or pressed since the previous poll
    bool tapped = false;  // pressed since the previous poll
};

Key Read(KeyState& keys, int virtualKey)
{
    const KeyReport report = keys.Query(virtualKey);
    return {report.down, report.down || report.pressedSinceLastQuery, report.pressedSinceLastQuery};
}

// The keys read on every tick.
struct CommonKeys {
    Key enter, alt, n, leftBracket, m, rightBracket, comma, shift, right, left, period, space;
};

CommonKeys ReadCommonKeys(KeyState& keys, bool debouncing)
{
    CommonKeys k;
    // During the debounce Enter stays unread, so a press of Alt+Enter made
    // then still switches once it has run out.
    if (!debouncing)
        k.enter = Read(keys, key::kEnter);
    k.alt = Read(keys, key::kAlt);
    k.n = Read(keys, 'N');
    k.leftBracket = Read(keys, key::kOpenBracket);
    k.m = Read(keys, 'M');
    k.rightBracket = Read(keys, key::kCloseBracket);
    k.comma = Read(keys, key::kComma);
    k.shift = Read(keys, key::kShift);
    k.right = Read(keys, key::kRight);
    k.left = Read(keys, key::kLeft);
    k.period = Read(keys, key::kPeriod);
    k.space = Read(keys, key::kSpace);
    return k;
}

// The size and picture keys, read only once the debounce has run out, so a
// press made during it still acts afterwards.
struct PictureKeys {
    Key x, z, s, ctrl, a, q, c, b, v, f, g;
};

PictureKeys ReadPictureKeys(KeyState& keys)
{
    PictureKeys k;
    k.x = Read(keys, 'X');
    k.z = Read(keys, 'Z');
    k.s = Read(keys, 'S');
    k.ctrl = Read(keys, key::kControl);
    k.a = Read(keys, 'A');
    k.q = Read(keys, 'Q');
    k.c = Read(keys, 'C');
    k.b = Read(keys, 'B');
    k.v = Read(keys, 'V');
    k.f = Read(keys, 'F');
    k.g = Read(keys, 'G');
    return k;
}

// An arrow while playing moves one entry per press, however short (a tap
// between two polls counts), and while it is held one more each time the
// hold has run out: the keys are read every timer tick, and an entry opens
// quicker than a finger lets go.
void StepByArrow(PlayerState& s, const Key& arrow, Action step)
{
    if (!arrow.tapped && s.tick.stepHoldTicks != 0)
        return;
    s.tick.stepHoldTicks = kArrowHoldTicks;
    s.requests.shared.action = step;
}

// Comma, the arrows and period: the first that applies acts. Returns the
// keyFlags bits of this tick.
int SearchKeys(PlayerState& s, const CommonKeys& k)
{
    const bool playing = !s.transport.paused;
    // An index point jump is taken once per keystroke: a key stays down for
    // several polls, and jumping on each would pass over points.
    if (k.comma.pressed && k.shift.pressed) {
        if (k.comma.tapped)
            s.requests.keys.pointJump = -1;
        return 0;
    }
    if (k.comma.pressed) {
        s.requests.shared.searchStep = -1;
        return search_keys::kComma;
    }
    if (k.right.down || (playing && k.right.tapped)) {
        if (playing)
            StepByArrow(s, k.right, Action::kNext);
        else
            s.requests.shared.searchStep = +1;
        return search_keys::kRight;
    }
    if (k.left.down || (playing && k.left.tapped)) {
        if (playing)
            StepByArrow(s, k.left, Action::kPrevious);
        else
            s.requests.shared.searchStep = -1;
        return search_keys::kLeft;
    }
    if (k.period.pressed && k.shift.pressed) {
        if (k.period.tapped)
            s.requests.keys.pointJump = +1;
        return 0;
    }
    if (k.period.pressed) {
        s.requests.shared.searchStep = +1;
        return search_keys::kPeriod;
    }
    return 0;
}

// X and Z: the picture a size larger or smaller.
void ChangeSize(PlayerState& s, int direction)
{
    s.requests.keys.sizeStep = direction;
    s.tick.stepHoldTicks = kSizeHoldTicks;
}

// Crop and pan; returns whether any key acted. zoomY may go below 0 (down
// to a flipped crop); zoomX stops at a tenth of the picture.
bool CropAndPan(PlayerState& s, const PictureKeys& k)
{
    bool acted = false;
    if (k.s.pressed) {
        if (!k.ctrl.down)
            s.video.zoomX = std::max(s.video.zoomX - kCropStep, kZoomXMin);
        s.video.zoomY = std::max(s.video.zoomY - kCropStep, kZoomYMin);
        acted = true;
    }
    if (k.a.pressed) {
        if (!k.ctrl.down)
            s.video.zoomX = std::min(s.video.zoomX + kCropStep, kZoomMax);
        s.video.zoomY = std::min(s.video.zoomY + kCropStep, kZoomMax);
        acted = true;
    }
    if (k.q.pressed) {
        s.video.zoomX = kZoomMax;
        s.video.zoomY = kZoomMax;
        acted = true;
    }
    if (k.c.pressed) {
        s.video.panX -= 1;
        acted = true;
    }
    if (k.b.pressed) {
        s.video.panX += 1;
        acted = true;
    }
    if (k.v.pressed) {
        s.video.panY += 1;
        acted = true;
    }
    if (k.f.pressed || k.g.pressed) {
        s.video.panY -= 1;
        acted = true;
    }
    return acted;
}
// Once per press: O and P a speed step slower and faster, I back to 1.0; Y
// and U the words 0.1 s earlier and later (with Shift: the line before or
// after now), E and R the sound likewise.
void SpeedAndDelayKeys(PlayerState& s, KeyState& keys, bool shift)
{
    KeyRequests& r = s.requests.keys;
    const auto tapped = [&](int key) { return Read(keys, key).tapped ? 1 : 0; };
    r.speedStep += tapped('P') - tapped('O');
    if (tapped('I'))
        r.speedReset = true;
    const int words = tapped('U') - tapped('Y');
    (shift ? r.subtitleLineStep : r.subtitleDelayStep) += words;
    r.audioDelayStep += tapped('R') - tapped('E');
}
} // namespace

void DiscardKeys(KeyState& keys)
{
    for (int key : kPolledKeys)
        keys.Discard(key);
}

void KeyboardStep(PlayerState& s, KeyState& keys)
{
    if (!s.windows.appActive && !s.windows.fullScreen) {
        DiscardKeys(keys);
        return;
    }

    const CommonKeys k = ReadCommonKeys(keys, s.tick.stepHoldTicks != 0);

    // Only a fresh press of Enter switches: the keys stay down for several
    // ticks, and switching on every one of them would flip back and forth.
    // A keystroke quicker than a tick (Enter, or Alt+Enter both, pressed
    // and let go between two polls) counts as well.
    if (s.tick.stepHoldTicks == 0 && k.enter.tapped && k.alt.pressed)
        s.requests.keys.switchFullScreen = true;
    // Escape leaves full screen, as in every other player; windowed it
    // does nothing.
    if (Read(keys, key::kEscape).tapped && s.windows.fullScreen)
        s.requests.keys.leaveFullScreen = true;

    // Held volume keys repeat every tick; a tap between two polls steps once.
    s.requests.keys.volumeDown = k.n.pressed || k.leftBracket.pressed;
    s.requests.keys.volumeUp = k.m.pressed || k.rightBracket.pressed;

    const int flags = SearchKeys(s, k);

    if (k.space.pressed && s.tick.stepHoldTicks == 0) {
        s.tick.stepHoldTicks = kSpaceHoldTicks;
        if (!s.transport.mediaClosed)
            s.requests.shared.action = s.transport.paused ? Action::kPlay : Action::kPause;
    }

    // One track further per press: J the subtitles (and off), K the sound.
    if (Read(keys, 'J').tapped)
        s.requests.keys.track = TrackRequest::kSubtitles;
    if (Read(keys, 'K').tapped)
        s.requests.keys.track = TrackRequest::kAudio;
    SpeedAndDelayKeys(s, keys, k.shift.pressed);

    s.transport.keyFlags = flags;
    if (s.tick.stepHoldTicks != 0)
        return;

    const PictureKeys p = ReadPictureKeys(keys);
    if (p.x.pressed)
        ChangeSize(s, +1);
    else if (p.z.pressed)
        ChangeSize(s, -1);
    else if (CropAndPan(s, p))
        s.requests.keys.cropMoved = true;
}
