#include "app/settings.h"

#include "platform/atomic_file.h"
#include "platform/decimal.h"
#include "platform/key_state.h"

#include <QFile>

#include <unistd.h>

#include <string_view>
#include <vector>

namespace {
constexpr int kEntryCount = 42;
constexpr int kFirstSpeedEntry = 27;
constexpr int kSpeedCount = 8;

// The original format is at most 1024 bytes; long paths make bigger files
// legitimate, but a settings file is never anywhere near this.
constexpr std::size_t kReadLimit = 64 * 1024;

// Positions from 64000 up were written by the 16-bit move notification for
// windows partly left of or above the screen; they stand for v - 65536.
// Signed positions are accepted down to the lowest such value.
constexpr int kOldNegativeStart = 64000;
constexpr int kLowestPosition = kOldNegativeStart - 65536;

// The int field of each entry; null for texts and for the search speeds,
// which are an array.
int Settings::* const kIntFields[kEntryCount] = {
    &Settings::windowX, &Settings::windowY,
    &Settings::videoWindowX, &Settings::videoWindowY,
    &Settings::wheelModePlaying, &Settings::wheelModePaused,
    &Settings::reservedSetting, &Settings::fullScreenClickPlay,
    &Settings::fullScreenHideCursor, &Settings::scanLineMode,
    &Settings::lineMaskSize1, &Settings::lineMaskSize2,
    &Settings::slowSearchButton, &Settings::alwaysOnTop,
    &Settings::randomMode, &Settings::repeatMode,
    nullptr, nullptr, // 16, 17: texts
    &Settings::editorX, &Settings::editorY,
    &Settings::editorWidth, &Settings::editorHeight,
    &Settings::keepVideoSize, &Settings::videoSizeIndex,
    &Settings::fullScreenSizeMode, &Settings::playAtStart,
    nullptr, // 26: text
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, // 27..34
    &Settings::indexPadShown, &Settings::indexBesideMedia,
    &Settings::fullScreenNoPowerSave, &Settings::captionOn,
    &Settings::titleInTopStrip, &Settings::timeDisplayMode,
    &Settings::badgeGone,
};

const std::string* TextField(const PlayerState& state, int entry)
{
    switch (entry) {
    case 16: return &state.settings.currentFolder;
    case 17: return &state.settings.editorListPath;
    case 26: return &state.settings.backgroundFile;
    default: return nullptr;
    }
}

// The value of an int entry as the file holds it.
int IntValue(const PlayerState& state, int entry)
{
    if (entry >= kFirstSpeedEntry && entry < kFirstSpeedEntry + kSpeedCount)
        return state.settings.searchSpeeds[entry - kFirstSpeedEntry];
    return state.settings.*kIntFields[entry];
}

// One entry of a settings file or template: lead is everything from the end
// of the previous entry's line up to and including this entry's "=" (header
// lines and the key text), value the rest of the line.
struct Entry {
    std::string_view lead;
    std::string_view value;
};

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::vector<Entry> ScanEntries(std::string_view text)
{
    std::vector<Entry> entries;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = text.find('=', pos);
        if (equals == std::string_view::npos)
            break;
        std::size_t end = equals + 1;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        entries.push_back({text.substr(pos, equals + 1 - pos), text.substr(equals + 1, end - equals - 1)});
        // One line end of any kind: CR LF, LF or CR.
        if (end < text.size() && text[end] == '\r')
            ++end;
        if (end < text.size() && text[end] == '\n')
            ++end;
        pos = end;
    }
    return entries;
}

// True and the position in out when the stored value is acceptable.
bool ReadPosition(std::string_view text, int screenSize, int& out)
{
    int value = ParseDecimal(text);
    if (value >= kOldNegativeStart && value <= 65535)
        value -= 65536;
    if (value < kLowestPosition || value >= screenSize)
        return false;
    out = value;
    return true;
}

// Reads and throws away the key state of every key the keyboard polling
// watches, so that keys pressed while the files were handled do nothing.
void DiscardPolledKeys(KeyState& keys)
{
    if (keys.Query(VK_RETURN).down)
        keys.Discard(VK_MENU);
    static constexpr int kPlain[] = {'N', 'M', VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_SPACE,
                                     'X', 'Z', 'S', 'A', 'C', 'B', 'V'};
    for (int key : kPlain)
        keys.Discard(key);
    const KeyReport f = keys.Query('F');
    if (!f.down && !f.pressedSinceLastQuery)
        keys.Discard('G');
    for (int key : {VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_OEM_102})
        keys.Discard(key);
    if (!keys.Query('M').down)
        keys.Discard(VK_OEM_6);
    if (!keys.Query('M').down)
        keys.Discard(VK_OEM_4);
}

std::string BuiltInTemplate()
{
    QFile file(QStringLiteral(":/QB01.sys"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The template beside the program; the built-in one when that is missing
// (then also written there) or unusable: with fewer than 42 entries it would
// drop settings from the file.
std::string SettingsTemplate(const std::string& programFolder)
{
    const std::string path = programFolder + "QB01.sys";
    std::string text;
    if (!ReadWholeFile(path, text, kReadLimit + 1)) {
        text = BuiltInTemplate();
        ReplaceFile(path, text);
        return text;
    }
    if (text.size() > kReadLimit || ScanEntries(text).size() < kEntryCount)
        return BuiltInTemplate();
    return text;
}

// A text holding a line end cannot be stored: it would end its entry early
// and shift every following entry. It is stored empty instead.
std::string_view StorableText(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos ? std::string_view(text) : std::string_view();
}
} // namespace

void LoadSettings(PlayerState& state, KeyState& keys, const std::string& programFolder,
                  int screenWidth, int screenHeight)
{
    DiscardPolledKeys(keys);

    std::string text;
    if (!ReadWholeFile(programFolder + "QB01.CFG", text, kReadLimit + 1))
        return;
    if (text.size() > kReadLimit) {
        // An oversized file: keep its whole lines only, so no value is cut.
        const std::size_t lastLineEnd = text.find_last_of("\r\n", kReadLimit - 1);
        text.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd);
    }

    const std::vector<Entry> entries = ScanEntries(text);
    const int count = entries.size() < kEntryCount ? static_cast<int>(entries.size()) : kEntryCount;

    bool resetWindow = false;
    bool resetVideoWindow = false;
    bool resetEditor = false;
    int speeds[kSpeedCount];
    int speedsRead = 0;
    for (int n = 0; n < count; ++n) {
        const std::string_view value = entries[n].value;
        switch (n) {
        case 0: resetWindow |= !ReadPosition(value, screenWidth, state.settings.windowX); break;
        case 1: resetWindow |= !ReadPosition(value, screenHeight, state.settings.windowY); break;
        case 2: resetVideoWindow |= !ReadPosition(value, screenWidth, state.settings.videoWindowX); break;
        case 3: resetVideoWindow |= !ReadPosition(value, screenHeight, state.settings.videoWindowY); break;
        case 18: resetEditor |= !ReadPosition(value, screenWidth, state.settings.editorX); break;
        case 19: resetEditor |= !ReadPosition(value, screenHeight, state.settings.editorY); break;
        case 16: state.settings.currentFolder = value; break;
        case 17: state.settings.editorListPath = value; break;
        case 26: state.settings.backgroundFile = value; break;
        // The sizes are kept from the last run only when asked to (entry 22).
        case 23: state.settings.videoSizeIndex = state.settings.keepVideoSize == 1 ? ParseDecimal(value) : 2; break;
        case 24: state.settings.fullScreenSizeMode = state.settings.keepVideoSize == 1 ? ParseDecimal(value) : 4; break;
        default:
            if (n >= kFirstSpeedEntry && n < kFirstSpeedEntry + kSpeedCount) {
                if (!value.empty())
                    speeds[speedsRead++] = ParseDecimal(value);
            } else {
                state.settings.*kIntFields[n] = ParseDecimal(value);
            }
            break;
        }
    }

    if (resetWindow) {
        state.settings.windowX = 0;
        state.settings.windowY = 0;
    }
    if (resetVideoWindow) {
        state.settings.videoWindowX = 0;
        state.settings.videoWindowY = 92;
    }
    if (resetEditor) {
        state.settings.editorX = 10;
        state.settings.editorY = 100;
    }
    // The speeds make sense only as a set: one missing or empty, all default.
    const int* source = speedsRead == kSpeedCount ? speeds : kDefaultSearchSpeeds;
    for (int i = 0; i < kSpeedCount; ++i)
        state.settings.searchSpeeds[i] = source[i];
}

bool SaveSettings(const PlayerState& state, KeyState& keys, const std::string& programFolder)
{
    DiscardPolledKeys(keys);

    const std::string templateText = SettingsTemplate(programFolder);
    std::string out;
    int n = 0;
    for (const Entry& entry : ScanEntries(templateText)) {
        out += entry.lead;
        if (n < kEntryCount) {
            if (const std::string* text = TextField(state, n))
                out += StorableText(*text);
            else
                out += std::to_string(IntValue(state, n));
        }
        out += "\r\n";
        ++n;
    }
    return ReplaceFile(programFolder + "QB01.CFG", out);
}

void RestoreWorkingFolder(const PlayerState& state)
{
    const std::string& folder = state.settings.currentFolder;
    if (folder.empty() || folder[0] != '/')
        return;
    if (::chdir("/") != 0)
        return;
    std::size_t pos = 1;
    while (pos < folder.size()) {
        std::size_t end = folder.find('/', pos);
        if (end == std::string::npos)
            end = folder.size();
        if (end > pos && ::chdir(folder.substr(0, end).c_str()) != 0)
            return;
        pos = end + 1;
    }
}
