/*
 * Defines the 49-entry table that ties each entry of the settings file to a field of Settings,
 * plus two accessors that read and write an entry's value as the integer the file holds. Small
 * constexpr builders fill in the fields each kind uses; AfterHeader and ReadOnlyWhenSet then
 * adjust a built entry by returning a changed copy. An entry's index in the table is its place in
 * the file, so the order of the rows matters.
 */
#include "app/settings_table.h"

namespace {
using S = Settings;

// A plain integer entry; min and max bound what the file may hold.
constexpr Setting Number(const char* key, int S::*field, int defaultValue, int min, int max)
{
    Setting s;
    s.key = key;
    s.kind = SettingKind::Number;
    s.number = field;
    s.defaultValue = defaultValue;
    s.min = min;
    s.max = max;
    return s;
}

// An on/off setting: 0 or 1 in the file.
constexpr Setting Flag(const char* key, bool S::*field, bool defaultValue = false)
{
    Setting s;
    s.key = key;
    s.kind = SettingKind::Flag;
    s.flag = field;
    s.defaultValue = defaultValue ? 1 : 0;
    s.min = 0;
    s.max = 1;
    return s;
}

// min and max stay at INT_MIN..INT_MAX; the screen size, not a range, decides validity. resetValue
// is what the coordinate becomes when its pair is rejected, e.g. videoY becomes 92.
constexpr Setting Position(const char* key, int S::*field, int defaultValue, ScreenAxis axis,
                           int resetValue)
{
    Setting s;
    s.key = key;
    s.kind = SettingKind::Position;
    s.number = field;
    s.defaultValue = defaultValue;
    s.axis = axis;
    s.resetValue = resetValue;
    return s;
}

// A Text entry has no range or default; NumberIn reports 0 for it.
constexpr Setting Text(const char* key, std::string S::*field)
{
    Setting s;
    s.key = key;
    s.kind = SettingKind::Text;
    s.text = field;
    return s;
}

// A speed entry points into searchSpeeds by index and takes its default from kDefaultSearchSpeeds
// at that index.
constexpr Setting Speed(const char* key, int index)
{
    Setting s;
    s.key = key;
    s.kind = SettingKind::SearchSpeed;
    s.speed = index;
    s.defaultValue = kDefaultSearchSpeeds[index];
    return s;
}

constexpr ScreenAxis kX = ScreenAxis::Width;
constexpr ScreenAxis kY = ScreenAxis::Height;
// The index of the keepVideoSize entry in kSettings; the two size entries depend on it, so
// inserting an entry before it means changing this number.
constexpr int kKeepVideoSizeEntry = 22;
} // namespace

// Entries 0..41 are the first file layout (kFirstSettingCount); the last seven, subtitles to
// nightMode, come after. AfterHeader marks where the template puts a section line.
const Setting kSettings[kSettingCount] = {
    Position("x", &S::windowX, 0, kX, 0).AfterHeader("[WindowPoint]"),
    Position("y", &S::windowY, 0, kY, 0),
    Position("videoX", &S::videoWindowX, 0, kX, 0),
    Position("videoY", &S::videoWindowY, 0, kY, 92),
    Number("wheelModePlaying", &S::wheelModePlaying, 0, 0, 1).AfterHeader("[Operation]"),
    Number("wheelModePaused", &S::wheelModePaused, 0, 0, 1),
    Number("reserved", &S::reservedSetting, 0, INT_MIN, INT_MAX), // kept as read
    Flag("fullScreenClickPlay", &S::fullScreenClickPlay),
    Flag("fullScreenHideCursor", &S::fullScreenHideCursor),
    Number("scanLineMode", &S::scanLineMode, 0, 0, 6),
    Number("lineMaskSize1", &S::lineMaskSize1, 0, 0, 25), // per cent
    Number("lineMaskSize2", &S::lineMaskSize2, 0, 0, 25),
    Number("slowSearchButton", &S::slowSearchButton, 0, 0, 1),
    Flag("alwaysOnTop", &S::alwaysOnTop),
    Flag("randomMode", &S::randomMode),
    Flag("repeatMode", &S::repeatMode, true),
    Text("currentFolder", &S::currentFolder).AfterHeader("[Folder]"),
    Text("editorListFile", &S::editorListPath),
    Position("editorX", &S::editorX, 10, kX, 10).AfterHeader("[Editor]"),
    Position("editorY", &S::editorY, 10, kY, 100),
    Number("editorWidth", &S::editorWidth, 200, INT_MIN, INT_MAX),
    Number("editorHeight", &S::editorHeight, 320, INT_MIN, INT_MAX),
    Flag("keepVideoSize", &S::keepVideoSize).AfterHeader("[Display]"),
    // The sizes of the last run come back only when asked to.
    Number("videoSize", &S::videoSizeIndex, 2, -1, 6).ReadOnlyWhenSet(kKeepVideoSizeEntry),
    Number("fullScreenSize", &S::fullScreenSizeMode, 4, 1, 7).ReadOnlyWhenSet(kKeepVideoSizeEntry),
    Flag("playAtStart", &S::playAtStart, true),
    Text("backgroundFile", &S::backgroundFile),
    Speed("speed1", 0).AfterHeader("[SearchSpeed]"),
    Speed("speed2", 1),
    Speed("speed3", 2),
    Speed("speed4", 3),
    Speed("speed5", 4),
    Speed("speed6", 5),
    Speed("speed7", 6),
    Speed("speed8", 7),
    Flag("indexPad", &S::indexPadShown).AfterHeader("[Option]"),
    Flag("indexBesideMedia", &S::indexBesideMedia),
    Flag("fullScreenNoPowerSave", &S::fullScreenNoPowerSave),
    Flag("caption", &S::captionOn),
    Flag("titleInTopStrip", &S::titleInTopStrip),
    Number("timeDisplay", &S::timeDisplayMode, 2, 0, 2),
    Flag("badgeGone", &S::badgeGone),
    Flag("subtitles", &S::subtitlesShown, true),
    Flag("deinterlace", &S::deinterlace, true),
    Flag("resume", &S::resumeOn, true).AfterHeader("[Playback]"),
    Number("resumeMinimumSeconds", &S::resumeMinimumSeconds, 300, 0, 24 * 3600),
    Text("audioDevice", &S::audioDevice).AfterHeader("[Sound]"),
    Number("replayGain", &S::replayGain, replay_gain::kOff, replay_gain::kOff, replay_gain::kAlbum),
    Flag("nightMode", &S::nightMode),
};

// Number and Position both reach their field through the number pointer in the default case.
int NumberIn(const PlayerState& state, const Setting& setting)
{
    switch (setting.kind) {
    case SettingKind::SearchSpeed: return state.settings.searchSpeeds[setting.speed];
    case SettingKind::Flag: return state.settings.*setting.flag ? 1 : 0;
    case SettingKind::Text: return 0;
    default: return state.settings.*setting.number;
    }
}

void SetNumber(PlayerState& state, const Setting& setting, int value)
{
    switch (setting.kind) {
    case SettingKind::SearchSpeed: state.settings.searchSpeeds[setting.speed] = value; break;
    // Only exactly 1 turns a flag on; 0, 2 or -1 all turn it off.
    case SettingKind::Flag: state.settings.*setting.flag = value == 1; break;
    // Text values are not numbers and are not set here.
    case SettingKind::Text: break;
    default: state.settings.*setting.number = value; break;
    }
}
