#pragma once

// The named codes the player state holds. Their numbers are fixed: the
// tests' tables and the settings file name them by number.

// What input leaves for the tick's action step (requests.shared.action); a later
// input overwrites an earlier one. The three "on release" actions run when
// the left button comes up over the bar, not on the tick.
enum class Action {
    kNone = 0,
    kOpen = 1,
    kPlay = 2,
    kPause = 3,
    kClose = 4,
    kPrevious = 5,
    kNext = 6,
    kRewind = 7,
    kFastForward = 8,
    kEndButtonSearch = 9,
    kSmaller = 10,
    kLarger = 11,
    kOpenFileOnRelease = 14,
    kSettingsOnRelease = 15,
    kFullScreenOnRelease = 16,
    kEndOfMedia = 66, // the poll reached the length: check the mode, then go on
};

// BACK or NEXT pressed with the right button: a typed number names the
// entry itself rather than counting entries (lastNavButton).
enum class NavButton { kNone = 0, kBackRight = 12, kNextRight = 13 };

// What the left button's release does besides the pending action.
enum class ReleaseAction { kNone = 0, kQuit = 17 };

// The A-B loop: a press asks for A, the tick takes it; the next press asks
// for B, the tick takes it and the loop runs; one more press clears it.
enum class AbRepeat { kOff = 0, kTakeA = 1, kHoldsA = 2, kTakeB = 3, kLooping = 4 };

// Which part of the jog area the left button holds.
enum class KnobMode { kNone = 0, kDial = 1, kRing = 2 };

// A knob dragged with the left button: following the pointer, or held at
// an end of its track until the release.
enum class KnobDrag { kNone = 0, kFollowing = 1, kAtEnd = 2 };

// How the bar was minimised: by the left button the picture goes with it;
// by the right button it plays on, laid out once while the bar is away.
enum class Minimize { kNone = 0, kHidePicture = 1, kKeepPicture = 2, kKeepPictureLaidOut = 3 };

inline bool KeepsPicture(Minimize m)
{
    return m == Minimize::kKeepPicture || m == Minimize::kKeepPictureLaidOut;
}

// The mouse button of a search on REW or FF: each has its row of speeds.
enum class SearchButton { kLeft = 0, kRight = 1 };

// An index pad key under the mouse: only shown while held, acting once the
// left button lets go or at once when pressed with the right button.
enum class PadPress { kNone = 0, kHeld = 1, kReleased = 2, kRightPress = 3 };

// The key and direction of the editor's next sort (sortMode), in the order
// the sort button steps through them.
enum class SortMode {
    kPathAscending = 0,
    kPathDescending = 1,
    kNameAscending = 2,
    kNameDescending = 3
};

// The index pad's keys (padKey) beside its digits 1 to 9.
namespace pad {
constexpr int kZero = 10;
constexpr int kPlusTen = 11;
constexpr int kClear = 12;
constexpr int kJumpBack = 13;    // - BACK
constexpr int kJumpForward = 14; // NEXT +
constexpr int kAddPoint = 15;    // ENTER
constexpr int kDeletePoint = 16; // ERASE
constexpr int kKeyCount = 16;
} // namespace pad

// The device's working time format (timeFormatMs).
enum class TimeFormat { kFrames = 0, kMilliseconds = 1 };

// The time display (timeDisplayMode); kept in the settings file as its
// number.
namespace time_display {
constexpr int kCounter = 0; // the device's raw position, frames or ms
constexpr int kElapsed = 1;
constexpr int kRemaining = 2;
} // namespace time_display

// The loudness the files' ReplayGain tags ask for (replayGain setting).
namespace replay_gain {
constexpr int kOff = 0;
constexpr int kTrack = 1;
constexpr int kAlbum = 2;
} // namespace replay_gain

// The scan-line mode of the full-screen mask (scanLineMode); kept in the
// settings file as its number. Auto masks by the picture's scale; Mode1 to
// Mode5 repeat fixed patterns of rows.
namespace scan_line_mode {
constexpr int kOff = 0;
constexpr int kAuto = 1;
constexpr int kMode1 = 2;
constexpr int kMode2 = 3;
constexpr int kMode3 = 4;
constexpr int kMode4 = 5;
constexpr int kMode5 = 6;
} // namespace scan_line_mode

// The line the title marquee shows (titleLine), in the order a click on the
// title window steps through them.
namespace title_line {
constexpr int kFileName = 0; // the file's name and length
constexpr int kTag = 1;      // title and artist from the tag
constexpr int kCaption = 2;  // the caption at the position
} // namespace title_line

// The search keys acting in a tick (keyFlags): one bit each.
namespace search_keys {
constexpr int kComma = 1;
constexpr int kRight = 2;
constexpr int kLeft = 4;
constexpr int kPeriod = 8;
} // namespace search_keys

// The lamp counters (buttonLitTicks) of the bar's controls: a press sets its
// control's counter, the skin lights the control while it is above 0.
// Slots 8, 9, 18 and 19 are counted down too but light nothing.
namespace lamp {
constexpr int kPlay = 0;
constexpr int kStillWhilePaused = 1;  // STILL pressed while paused or with no file open
constexpr int kStillWhilePlaying = 2; // STILL pressed while playing
constexpr int kStop = 3;
constexpr int kBack = 4;
constexpr int kNext = 5;
constexpr int kRewind = 6;      // also makes the search a button search
constexpr int kFastForward = 7; // ditto
constexpr int kSmaller = 10;    // ZOOM -
constexpr int kLarger = 11;     // ZOOM +
constexpr int kDial = 12;       // the jog dial is held
constexpr int kRing = 13;       // the shuttle ring is held
constexpr int kFile = 14;
constexpr int kConfig = 15;
constexpr int kFull = 16;
constexpr int kPower = 17;
// Slots 0 to this one are the transport's: they go out once the button is up.
constexpr int kLastTransport = 8;
} // namespace lamp

// A press the desktop's media controls ask for: the tick takes each as the
// bar's own control (PlayPause as the middle button).
enum class RemoteCommand { kNone = 0, kPlay, kPause, kPlayPause, kStop, kNext, kPrevious };

// What the control panel's buttons leave for the tick (Requests::panel.button): PLAY/PAUSE
// leaves 0 or 1 by turns, NEXT 2, BACK 3; once the tick has read it, 10.
namespace panel_button {
constexpr int kPlayPause = 0;
constexpr int kPlayPauseAgain = 1;
constexpr int kNext = 2;
constexpr int kBack = 3;
constexpr int kTaken = 10;
} // namespace panel_button

// What the tick asks of the control panel (TakePanelRequest), and the
// answers that mean a control was used.
enum class PanelRequest {
    kPositionMoved = 0,  // 1 when the position bar moved (cleared)
    kSeekTarget = 1,     // where it asks to go
    kVolumeMoved = 2,    // 2 when the volume bar moved (cleared)
    kVolumeLevel = 3,    // the volume bar as a level 0..255
    kButtonPressed = 4,  // 3 when a button was clicked (cleared)
    kButtonCode = 5,     // which (panel_button); marks it read
    kSizeModeChanged = 6 // 4 when the size mode was stepped (cleared)
};

// The next track a key asked for: of the subtitles (and off), or of the sound.
enum class TrackRequest { kNone, kSubtitles, kAudio };
