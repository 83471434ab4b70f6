#pragma once

#include <string>

// The one record of all player state. Every field starts at the value the
// player has before anything happened; a test builds a fresh one. Fields are
// grouped by the subsystem that owns them; other subsystems read them freely.
struct PlayerState {
    // --- transport and media --------------------------------------------
    int paused = 0;           // 1 while paused, 0 while playing
    int mediaClosed = 0;      // 1 when no file is open on the device
    int position = 0;         // last known position, in the working time format
    int lengthMs = 0;         // length of the open media in milliseconds
    int lengthFrames = 0;     // ... and in frames
    int timeFormatMs = 1;     // working time format: 0 = frames, nonzero = ms
    int positionMs = 0;       // current position in ms, derived by the tick
    int searchLevel = 0;      // search speed level, -9..9, 0 = normal speed
    int pendingAction = 0;    // action code for the action step (0 = none)

    // picture size and crop
    int videoWidth = 0;
    int videoHeight = 0;
    double zoomX = 1.0;       // crop factors, 1.0 = whole picture
    double zoomY = 1.0;
    int panX = 0;             // offset of the crop rectangle from the centre
    int panY = 0;
    int sourceX = 0;          // crop rectangle last sent
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;

    // per-file display and navigation state that closing the device resets
    int abRepeatState = 0;
    int abPointAMs = 0;
    int abPointAFrames = 0;
    int positionKnobX = 0;
    int typedNumber = 0;
    int typedNumberTimer = 0;
    int indexNumber = 0;
    int trackNumberTimer = 0;
    int trackNumberShown = 0;

    // --- play list ----------------------------------------------------------
    int playListCount = 0;
    int currentIndex = 0;
    int randomMode = 0;       // settings entry 14
    int repeatMode = 1;       // settings entry 15

    // --- windows and presentation ------------------------------------------
    int fullScreen = 0;
    int panelShown = 0;
    int playListEditorOpen = 0;
    int minimizeState = 0;
    int appActive = 1;        // active application and not minimised
    int relayoutRequest = 0;  // the skin refresh lays the video out again

    // --- tick ------------------------------------------------------------------
    int loadBusy = 0;         // a file is being opened or the list replaced
    int seekDrag = 0;         // position-knob drag; the tick polls only while 0
    int tickPhase = 0;
    int tickDivider = 5;
    int firstTickDone = 0;
    int quitRequested = 0;
    int backgroundReloadPending = 0;
    int scrollStepRequest = 0; // +1 / -1 from the focus target or the wheel

    // --- settings (stored in QB01.CFG, in this order) ---------------------
    int windowX = 0;                 // 0
    int windowY = 0;                 // 1
    int videoWindowX = 0;            // 2
    int videoWindowY = 0;            // 3
    int wheelModePlaying = 0;        // 4
    int wheelModePaused = 0;         // 5
    int reservedSetting = 0;         // 6, kept as read
    int fullScreenClickPlay = 0;     // 7
    int fullScreenHideCursor = 0;    // 8
    int scanLineMode = 0;            // 9
    int lineMaskSize1 = 0;           // 10
    int lineMaskSize2 = 0;           // 11
    int slowSearchButton = 0;        // 12
    int alwaysOnTop = 0;             // 13
    // 14 randomMode, 15 repeatMode (above)
    std::string currentFolder;       // 16, folder of the last opened entry
    std::string editorListPath;      // 17, the editor's last play-list path
    int editorX = 10;                // 18
    int editorY = 10;                // 19
    int editorWidth = 200;           // 20
    int editorHeight = 320;          // 21
    int keepVideoSize = 0;           // 22
    int videoSizeIndex = 2;          // 23
    int fullScreenSizeMode = 4;      // 24
    int playAtStart = 1;             // 25
    std::string backgroundFile;      // 26, file name in the bg folder
    int searchSpeeds[8] = {2000, -2000, 34, -33, 34, -33, 2000, -2000}; // 27..34
    int indexPadShown = 0;           // 35
    int indexBesideMedia = 0;        // 36
    int fullScreenNoPowerSave = 0;   // 37
    int captionOn = 0;               // 38
    int titleInTopStrip = 0;         // 39
    int timeDisplayMode = 2;         // 40
    int badgeGone = 0;               // 41
};

// The speeds of the search steps, in the device units of the step, by level.
inline constexpr int kSearchSteps[10] = {0, 1, 2, 3, 5, 7, 10, 13, 16, 20};

inline constexpr int kDefaultSearchSpeeds[8] = {2000, -2000, 34, -33, 34, -33, 2000, -2000};
