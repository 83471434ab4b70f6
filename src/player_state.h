#pragma once

#include "platform/background_read.h"
#include "player_codes.h"
#include "playlist/file_reading.h"
#include "playlist/list_reading.h"
#include "playlist/list_tally.h"
#include "playlist/play_list.h"
#include "playlist/resume_points.h"
#include "requests.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The one record of all player state, made of one record per owner: the
// part of the player that writes a record's fields is named after it; every
// part reads them freely. Every field starts at the value the player has
// before anything happened; a test builds a fresh one.

// The media device's transport: play, pause, the search; the A-B loop.
struct Transport {
    bool paused = false;
    bool mediaClosed = false; // no file is open on the device
    int position = 0;         // last known position, in the working time format
    TimeFormat timeFormatMs = TimeFormat::kMilliseconds; // between operations
    int positionMs = 0;  // current position in ms, derived by the tick
    int searchLevel = 0; // search speed level, -9..9, 0 = normal speed
    NavButton lastNavButton = NavButton::kNone;
    bool frameStep = false; // the paused search moves one frame this tick
    int keyFlags = 0;       // search keys acting this tick (search_keys bits)
    int previousKeyFlags = 0;
    SearchButton searchButton = SearchButton::kLeft;
    bool rewindHeld = false;      // REW held down with a file open: its release ends the search
    bool fastForwardHeld = false; // ... FF
    AbRepeat abRepeatState = AbRepeat::kOff;
    int abPointAMs = 0;
    int abPointAFrames = 0;
    int abPointBMs = 0;
    int abPointBFrames = 0;
    int skipCountdownMs = 0;       // an entry that could not be played: the next opens when it ends
    int unplayableInARow = 0;      // entries that could not be played, one after another
    bool openCurrentAfter = false; // when skipCountdownMs ends, the current entry opens
    int speedPercent = 100;  // the chosen speed of play, the pitch kept; kept from file to file
    int subtitleDelayMs = 0; // the open file's words later (+) or earlier (-)
    int audioDelayMs = 0;    // ... its sound
};

// The file open on the device, as opening it found it.
struct OpenMedia {
    std::string currentPath;
    std::string extensionText; // with its dot
    long long fileSize = 0;
    int lengthMs = 0;     // length in milliseconds
    int lengthFrames = 0; // ... and in frames
    bool isMp3 = false;
    bool audioRates = false; // another audio format shows its rates as MP3 does
    int bitrateKbps = 0;     // as the LCD shows it, 0..999 (its digits: RateDigits)
    int sampleRateKhz = 0;   // likewise, 0..99
    bool tagFound = false;   // the file has a tag with a title or an artist
    std::string tagTitle;    // the file's own tag, UTF-8; empty without one
    std::string tagArtist;
    std::string tagAlbum;
    int tagTrackNumber = 0;   // 0 when the tag gives none
    std::string coverArtPath; // the embedded cover art as a file; empty without
};

// The full-screen windows overhang the screen: above its top by this (the
// picture's destination is moved down as far) and past its right edge.
inline constexpr int kVideoTopMargin = 20;
inline constexpr int kWindowWidthExtra = 50;

// The picture: its native size, where it is shown and how it is cropped.
struct VideoFrame {
    int videoX = 0;
    int videoY = 0;
    int videoWidth = 0;
    int videoHeight = 0;
    int destX = 0; // full-screen destination rectangle
    int destY = 0;
    int destWidth = 0;
    int destHeight = 0;
    int videoScaledWidth = 0; // windowed picture size
    int videoScaledHeight = 0;
    double zoomX = 1.0; // crop factors, 1.0 = whole picture
    double zoomY = 1.0;
    int panX = 0; // offset of the crop rectangle from the centre
    int panY = 0;
    int sourceX = 0; // crop rectangle last sent
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    bool maskEnabled = false; // the top and bottom masks apply
    int captionBandWidth = 0; // the caption band under the full-screen picture
    int captionBandHeight = 0;
    int zoomPercent = 0; // windowed picture size in per cent, 0 when none
    int zoomPercentTimer = 0;
    // A file just opened: its first windowed layout fits the picture to the
    // screen. While sizeFitted, settings.videoSizeIndex is the step the
    // picture was fitted to and userSizeIndex the user's own, kept.
    bool fitPending = false;
    bool sizeFitted = false;
    int userSizeIndex = 2;
};

// The play list and where the player stands in it.
struct ListCursor {
    PlayList entries;
    int currentIndex = 0;
    std::vector<int> shuffleOrder; // random play order, a permutation of the entries
    int shuffleCount = 0;
    int shufflePos = 0;
    bool selectionPending = false; // an entry chosen while no file is open, not yet opened
    int backRepeatTimer = 0;       // BACK pressed again soon goes to the entry before
    // A list file read into the list gave nothing to play: the tick says so
    // on the title line.
    std::optional<EmptyList> emptyList;

    int playListCount() const { return entries.Count(); }
};

// The index points of the open file and the caption line at the position;
// the numbers typed on the index pad and the track number shown there.
struct IndexCursor {
    int indexNumber = 0;
    int indexPrevTime = 0;
    int indexNextTime = 0;
    bool indexModified = false;
    int indexBackTimer = 0;
    // index titles: start time of each caption line, -1 for unused slots
    std::array<int, 3600> indexPointTimes{};
    int indexPointCount = 0;
    int indexPointCursor = 0;
    int indexDisplayDirty = 0;
    bool indexTitlesLoaded = false;
    int typedNumber = 0;
    int typedNumberTimer = 0;
    int trackNumberTimer = 0;
    int trackNumberShown = 0;
};

// What the control bar shows and how its controls are held: lamps, knobs,
// the title marquee, the jog dial and shuttle ring, the index pad, the badge.
struct BarView {
    int buttonLitTicks[20] = {}; // a control's lamp is lit while its counter is > 0
    bool mouseButtonHeld = false;
    ReleaseAction releaseActionCode = ReleaseAction::kNone; // POWER: the release quits
    int positionKnobX = 0;
    int positionBarLength = 206;         // travel of the position knob in pixels
    int volumeLevel = 0;                 // wave-out volume as a level 0..58
    KnobDrag seekDrag = KnobDrag::kNone; // the tick polls the position only while none
    KnobDrag volumeDrag = KnobDrag::kNone;
    KnobMode knobMode = KnobMode::kNone;
    bool zoomPercentPinned = false; // the LCD keeps showing zoomPercent
    // The track a key chose, shown on the LCD for trackLabelTimer marquee
    // steps where the zoom per cent shows.
    std::string trackLabel;
    int trackLabelTimer = 0;
    int lcdPosition = 0; // the device's position reply the time display shows
    // the title marquee
    int titleStepTicks = 0; // compositions since the title marquee last stepped
    int titleTextWidths[3] = {0, 0, 0};
    bool titleScrollStarted = false;
    int titleScrollX = 0;
    int titleLine = 0;
    bool titleStepped = false; // the marquee moved a step in this composition
    // The title says why a list file gave nothing: it scrolls by once,
    // though the list is empty, unless an entry opens first.
    bool emptyListShown = false;
    // A list that gave nothing was shown over the file playing, and has
    // passed by once: the file's own title lines come back.
    bool titleRestorePending = false;
    // jog dial (12 marker positions, 0 at the top, clockwise) and shuttle
    // ring (32 sectors, level -9..9); the pointer's sectors count
    // counter-clockwise
    int dialMarkPos = 0;
    int dialPos = 0;
    int dialTarget = 0;
    int ringLevel = 0;
    int ringPos = 0;
    int ringTarget = 0;
    int ringFade = -256;        // fade bias of the ring lamp; -256 and below: not drawn
    bool ringLampShown = false; // the ring's lamp is drawn
    // index pad
    int padKey = -1; // key shown pressed, 1..16; -1 none
    PadPress padKeyTicks = PadPress::kNone;
    int padDisplayNumber = 0;     // the pad's display: which number, and whether lit now
    bool padDisplayGreen = false; // a typed number (green) rather than a point or track (red)
    bool padDisplayLit = true;
    // position knob faded over the top-strip title
    bool knobHover = false;
    int knobFade = -255;
    // the index line: where it stands centred in the LCD window (144 wide)
    // and in the top strip (234 wide), and how much of its ink shows
    int indexLineLeft = 0;
    int indexLineShown = 0;
    int stripLineLeft = 0;
    int stripLineShown = 0;
    // the product badge: offset from its place, fall step, dragged by the mouse
    int badgeX = 0;
    int badgeY = 0;
    int badgeFall = 0;
    bool badgeDragging = false;
};

// The control panel's values: what it shows and gives back (the scan-line
// mode 0..6, the two mask sizes 0..25, the size mode as 0..4 for 1..5); what
// its controls ask of the tick is in Requests::panel. One set for the whole run: it
// outlives the panel's window, which full screen makes and ends each time.
// The scan-line mode and the mask sizes the panel steps are the settings'
// own (scanLineMode, lineMaskSize1, lineMaskSize2): no copy here.
struct PanelValues {
    int sizeModeIndex = 3;
    bool captionChecked = false;
    int mediaLength = 0; // the length the tick last gave: the position bar's scale
    int positionBar = 0; // where the two bars stand, 0..2048
    int volumeBar = 0;
    int volumePos = 0;  // the volume bar after the user last moved it
    int seekTarget = 0; // the position the position bar asks for
    int playToggle = 0; // 0 or 1, flips on every PLAY/PAUSE click
};

// The windows around the bar: full screen, the panel, the editor, the
// minimised bar and whether the player is the active application.
struct WindowState {
    bool fullScreen = false;
    bool panelShown = false;
    int resumeCountdown = 0; // full screen plays on when this comes down to 2
    bool clickPlays = false; // a left click on the picture or its mask plays and pauses
    PanelValues panel;
    bool playListEditorOpen = false;
    Minimize minimizeState = Minimize::kNone;
    bool appActive = true; // active application and not minimised
};

// The play list editor: the line it marks, its sort and its size.
struct ListEditor {
    int editorMarker = -1; // line marked ">", the editor's current entry; -1 none
    SortMode sortMode = SortMode::kPathAscending; // the next sort; kept for the whole run
    int editorClientWidth = 0;                    // the size a resize left for the layout
    int editorClientHeight = 0;
};

// The main tick's pace and its own counts.
struct TickState {
    bool loadBusy = false; // a file is being opened or the list replaced
    // A file is loading: its open finishes on a later tick (ContinueOpen),
    // while the bar goes on being drawn.
    bool openPending = false;
    int tickPhase = 0;
    int tickDivider = 5;
    int beatTicks = 1; // timer intervals the running beat stands for
    bool firstTickDone = false;
    int stepHoldTicks = 0;    // main ticks during which step requests are dropped
    int keepAwakeCounter = 0; // full-screen ticks since the screen saver was last held off
};

// Files read off the bar's thread, each taken by one step of the tick once
// it is in.
struct PendingReads {
    // The tags and cover art of the file being opened (ReadOpenedFile): its
    // open finishes once they are in, or without them past a bound.
    std::shared_ptr<BackgroundRead<FileReading>> openedFile;
    // A list file chosen to replace the list (FILE, OpenUri): the list is
    // replaced once it is read, and left as it is when it gives nothing.
    std::shared_ptr<BackgroundRead<ListReading>> listFile;
};

// The search speeds a settings file without its own set gives: by row (the
// slow and fast searches of each mouse button), forward then back.
inline constexpr std::array<int, 8> kDefaultSearchSpeeds = {2000, -2000, 34,   -33,
                                                            34,   -33,   2000, -2000};

// What the settings file keeps (QB01.CFG), in the file's order.
struct Settings {
    int windowX = 0;                                        // 0
    int windowY = 0;                                        // 1
    int videoWindowX = 0;                                   // 2
    int videoWindowY = 0;                                   // 3
    int wheelModePlaying = 0;                               // 4
    int wheelModePaused = 0;                                // 5
    int reservedSetting = 0;                                // 6, kept as read
    bool fullScreenClickPlay = false;                       // 7
    bool fullScreenHideCursor = false;                      // 8
    int scanLineMode = 0;                                   // 9
    int lineMaskSize1 = 0;                                  // 10
    int lineMaskSize2 = 0;                                  // 11
    int slowSearchButton = 0;                               // 12
    bool alwaysOnTop = false;                               // 13
    bool randomMode = false;                                // 14
    bool repeatMode = true;                                 // 15
    std::string currentFolder;                              // 16, folder of the last opened entry
    std::string editorListPath;                             // 17, the editor's last play-list path
    int editorX = 10;                                       // 18
    int editorY = 10;                                       // 19
    int editorWidth = 200;                                  // 20
    int editorHeight = 320;                                 // 21
    bool keepVideoSize = false;                             // 22
    int videoSizeIndex = 2;                                 // 23
    int fullScreenSizeMode = 4;                             // 24
    bool playAtStart = true;                                // 25
    std::string backgroundFile;                             // 26, file name in the bg folder
    std::array<int, 8> searchSpeeds = kDefaultSearchSpeeds; // 27..34
    bool indexPadShown = false;                             // 35
    bool indexBesideMedia = false;                          // 36
    bool fullScreenNoPowerSave = false;                     // 37
    bool captionOn = false;                                 // 38
    bool titleInTopStrip = false;                           // 39
    int timeDisplayMode = time_display::kRemaining;         // 40
    bool badgeGone = false;                                 // 41
    bool subtitlesShown = true;                             // 42; a file from before it shows them
    bool deinterlace = true;        // 43; a file from before it deinterlaces
    bool resumeOn = true;           // 44: files open where they were left
    int resumeMinimumSeconds = 300; // 45: shorter files (music) start at the beginning
    std::string audioDevice;        // 46: the engine's name of the sound's device; empty: default
    int replayGain = replay_gain::kOff; // 47
    bool nightMode = false;             // 48: loud passages compressed
};

// What the tick reports back to the desktop's media controls.
struct RemoteReport {
    int seeksDone = 0; // seeks the tick carried out for them
    int seekedMs = 0;  // ... and where the last one went
};

struct PlayerState {
    Transport transport;
    OpenMedia media;
    VideoFrame video;
    ListCursor list;
    IndexCursor points;
    BarView bar;
    WindowState windows;
    ListEditor editor;
    TickState tick;
    Settings settings;
    Requests requests; // what input left for the tick (requests.h)
    RemoteReport remote;
    PendingReads reads;
    ResumePoints resume; // where files were left, as "QB01.pos" keeps them
};

// The speeds of the search steps, in the device units of the step, by level.
inline constexpr int kSearchSteps[10] = {0, 1, 2, 3, 5, 7, 10, 13, 16, 20};
