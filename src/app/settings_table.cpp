#include "app/settings_table.h"

namespace {
using S = Settings;

constexpr Setting Number(const char* key, int S::* field, int defaultValue, int min, int max)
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

// An on/off setting: 0 or 1.
constexpr Setting Flag(const char* key, int S::* field, int defaultValue = 0)
{
    return Number(key, field, defaultValue, 0, 1);
}

constexpr Setting Position(const char* key, int S::* field, int defaultValue, ScreenAxis axis,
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

constexpr Setting Text(const char* key, std::string S::* field)
{
    Setting s;
    s.key = key;
    s.kind = SettingKind::Text;
    s.text = field;
    return s;
}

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
constexpr int kKeepVideoSizeEntry = 22;
} // namespace

const Setting kSettings[kSettingCount] = {
    Position("x", &S::windowX, 0, kX, 0).AfterHeader("[WindowPoint]"),
    Position("y", &S::windowY, 0, kY, 0),
    Position("videoX", &S::videoWindowX, 0, kX, 0),
    Position("videoY", &S::videoWindowY, 0, kY, 92),
    Flag("wheelModePlaying", &S::wheelModePlaying).AfterHeader("[Operation]"),
    Flag("wheelModePaused", &S::wheelModePaused),
    Number("reserved", &S::reservedSetting, 0, INT_MIN, INT_MAX), // kept as read
    Flag("fullScreenClickPlay", &S::fullScreenClickPlay),
    Flag("fullScreenHideCursor", &S::fullScreenHideCursor),
    Number("scanLineMode", &S::scanLineMode, 0, 0, 6),
    Number("lineMaskSize1", &S::lineMaskSize1, 0, 0, 25), // per cent
    Number("lineMaskSize2", &S::lineMaskSize2, 0, 0, 25),
    Flag("slowSearchButton", &S::slowSearchButton),
    Flag("alwaysOnTop", &S::alwaysOnTop),
    Flag("randomMode", &S::randomMode),
    Flag("repeatMode", &S::repeatMode, 1),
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
    Flag("playAtStart", &S::playAtStart, 1),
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
};

int& NumberIn(PlayerState& state, const Setting& setting)
{
    if (setting.kind == SettingKind::SearchSpeed)
        return state.settings.searchSpeeds[setting.speed];
    return state.settings.*setting.number;
}

int NumberIn(const PlayerState& state, const Setting& setting)
{
    if (setting.kind == SettingKind::SearchSpeed)
        return state.settings.searchSpeeds[setting.speed];
    return state.settings.*setting.number;
}
