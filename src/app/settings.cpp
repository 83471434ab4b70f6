#include "app/settings.h"

#include "app/settings_table.h"

#include "platform/atomic_file.h"
#include "platform/decimal.h"
#include "platform/key_state.h"
#include "platform/log.h"
#include "platform/program_folder.h"
#include "platform/read_file.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {
constexpr int kSpeedCount = 8;
// The entries of the settings table, as a count of entries.
constexpr std::size_t kEntriesRead = kSettingCount;

// A line longer than this is never a value the player wrote; it still counts
// as an entry, so the entries after it keep their places, but its value is
// not read.
constexpr std::size_t kLineLimit = 64 * 1024;
// A bigger settings file is not one the player wrote and is not read: room
// for every entry at the line limit.
constexpr std::size_t kFileLimit = 4 * 1024 * 1024;
// The template is short; a long one is not used, so that no key text can
// push a value past the line limit.
constexpr std::size_t kTemplateLimit = 64 * 1024;

// Positions from 64000 up were written by the 16-bit move notification for
// windows partly left of or above the screen; they stand for v - 65536.
// Signed positions are accepted down to the lowest such value.
constexpr int kOldNegativeStart = 64000;
constexpr int kLowestPosition = kOldNegativeStart - 65536;

// One entry of a settings file or template: lead is everything from the end
// of the previous entry's line up to and including this entry's "=" (header
// lines and the key text), value the rest of the line.
struct Entry {
    std::string_view lead;
    std::string_view value;
    bool overLong = false; // the line is over the line limit: no value is read
};

// The entries of text, at most limit of them: a reader wants only the
// entries of the settings table, and a file may hold many more lines.
std::vector<Entry> ScanEntries(std::string_view text, std::size_t limit = SIZE_MAX)
{
    std::vector<Entry> entries;
    entries.reserve(std::min(limit, kEntriesRead + 8));
    std::size_t leadStart = 0;
    std::size_t pos = 0;
    // The next CR and the next LF, each found by one search that runs on
    // until it is passed: a line end costs a search, not a test per byte.
    std::size_t nextCr = text.find('\r');
    std::size_t nextLf = text.find('\n');
    while (pos < text.size() && entries.size() < limit) {
        if (nextCr < pos)
            nextCr = text.find('\r', pos);
        if (nextLf < pos)
            nextLf = text.find('\n', pos);
        std::size_t end = std::min({nextCr, nextLf, text.size()});
        const std::string_view line = text.substr(pos, end - pos);
        const std::size_t equals = line.find('=');
        if (line.size() > kLineLimit) {
            entries.push_back({text.substr(leadStart, end - leadStart), {}, true});
        } else if (equals != std::string_view::npos) {
            entries.push_back(
                {text.substr(leadStart, pos + equals + 1 - leadStart), line.substr(equals + 1)});
        }
        // One line end of any kind: CR LF, LF or CR.
        if (end < text.size() && text[end] == '\r')
            ++end;
        if (end < text.size() && text[end] == '\n')
            ++end;
        pos = end;
        if (line.size() > kLineLimit || equals != std::string_view::npos)
            leadStart = pos;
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

// Read once: it is part of the program.
const std::string& BuiltInTemplate()
{
    static const std::string text = [] {
        QFile file(QStringLiteral(":/QB01.sys"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }();
    return text;
}

// A template of the first settings files, with the entries added since
// taken from the built-in one (header lines included) after its own.
std::string ExtendedTemplate(std::string text, std::size_t entries)
{
    const std::string& builtIn = BuiltInTemplate();
    const std::vector<Entry> added = ScanEntries(builtIn);
    if (!text.empty() && text.back() != '\n' && text.back() != '\r')
        text += "\r\n";
    for (std::size_t n = entries; n < added.size(); ++n) {
        // A lead starts after the line end before it.
        std::string_view lead = added[n].lead;
        while (!lead.empty() && (lead.front() == '\r' || lead.front() == '\n'))
            lead.remove_prefix(1);
        text.append(lead).append("\r\n");
    }
    return text;
}

// The template beside the program; when that is missing, the installed
// one (PREFIX/share/quenby/) or else the built-in one, then also written
// there; the built-in one when it is unusable: with fewer entries it would
// drop settings from the file. A template of the first settings files is
// extended with the entries added since, and kept so.
std::string SettingsTemplate(const std::string& programFolder)
{
    const std::string path = programFolder + "QB01.sys";
    std::string text;
    if (ReadRegularFile(path, text, kTemplateLimit)) {
        const std::size_t entries = ScanEntries(text, kEntriesRead).size();
        if (entries >= kSettingCount)
            return text;
        if (entries >= kFirstSettingCount) {
            text = ExtendedTemplate(std::move(text), entries);
            if (!ReplaceFile(path, text))
                qCWarning(lcFiles, "cannot extend the settings template %s: %s", path.c_str(),
                          std::strerror(errno));
            return text;
        }
    }
    // Only a missing template is written; something else under its name
    // (too big, not a file) is the user's and is left alone.
    struct stat info {};
    const bool missing = ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
    const std::string shared = SharedDataFolder();
    if (!missing || shared.empty() || !ReadRegularFile(shared + "QB01.sys", text, kTemplateLimit)
        || ScanEntries(text, kEntriesRead).size() < kEntriesRead)
        text = BuiltInTemplate();
    if (missing && !ReplaceFile(path, text))
        qCWarning(lcFiles, "cannot write the settings template %s: %s", path.c_str(),
                  std::strerror(errno));
    return text;
}

// A text holding a line end cannot be stored: it would end its entry early
// and shift every following entry. It is stored empty instead.
std::string_view StorableText(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos ? std::string_view(text)
                                                           : std::string_view();
}
} // namespace

void ReadSettingsText(std::string_view text, PlayerState& state, int screenWidth, int screenHeight)
{
    const std::vector<Entry> entries = ScanEntries(text, kEntriesRead);
    const int count = std::min(static_cast<int>(entries.size()), kSettingCount);

    bool rejected[kSettingCount] = {};
    int speeds[kSpeedCount];
    int speedsRead = 0;
    for (int n = 0; n < count; ++n) {
        if (entries[n].overLong)
            continue;
        const Setting& setting = kSettings[n];
        const std::string_view value = entries[n].value;
        switch (setting.kind) {
        case SettingKind::Position: {
            const int screenSize = setting.axis == ScreenAxis::Width ? screenWidth : screenHeight;
            rejected[n] = !ReadPosition(value, screenSize, state.settings.*setting.number);
            break;
        }
        case SettingKind::Text: state.settings.*setting.text = value; break;
        case SettingKind::SearchSpeed:
            if (!value.empty())
                speeds[speedsRead++] = ParseDecimal(value);
            break;
        case SettingKind::Number:
        case SettingKind::Flag: {
            // An entry added since the first files, written empty by a
            // player that did not know it, keeps its default.
            if (value.empty() && n >= kFirstSettingCount) {
                SetNumber(state, setting, setting.defaultValue);
                break;
            }
            const int number = ParseDecimal(value);
            const bool wanted = setting.readOnlyWhenSet < 0
                                || NumberIn(state, kSettings[setting.readOnlyWhenSet]) == 1;
            SetNumber(state, setting,
                      wanted && InRange(setting, number) ? number : setting.defaultValue);
            break;
        }
        }
    }

    // A rejected position resets both coordinates of its window.
    for (int n = 0; n < kSettingCount; ++n) {
        const Setting& setting = kSettings[n];
        if (setting.kind != SettingKind::Position)
            continue;
        const int x = setting.axis == ScreenAxis::Width ? n : n - 1;
        if (rejected[x] || rejected[x + 1])
            state.settings.*setting.number = setting.resetValue;
    }
    // The speeds make sense only as a set: one missing or empty, all default.
    const int* source = speedsRead == kSpeedCount ? speeds : kDefaultSearchSpeeds.data();
    for (int i = 0; i < kSpeedCount; ++i)
        state.settings.searchSpeeds[i] = source[i];
}

// Reads and throws away the key state of every key the keyboard polling
// watches, so that keys pressed while the files were handled do nothing.
void DiscardPolledKeys(KeyState& keys)
{
    if (keys.Query(key::kEnter).down)
        keys.Discard(key::kAlt);
    static constexpr int kPlain[] = {'N',      'M',         key::kDown, key::kRight, key::kLeft,
                                     key::kUp, key::kSpace, 'X',        'Z',         'S',
                                     'A',      'C',         'B',        'V'};
    for (int key : kPlain)
        keys.Discard(key);
    const KeyReport f = keys.Query('F');
    if (!f.down && !f.pressedSinceLastQuery)
        keys.Discard('G');
    for (int key : {key::kComma, key::kPeriod, key::kSlash, key::kUnderscore})
        keys.Discard(key);
    if (!keys.Query('M').down)
        keys.Discard(key::kCloseBracket);
    if (!keys.Query('M').down)
        keys.Discard(key::kOpenBracket);
}

bool LoadSettings(PlayerState& state, KeyState& keys, const std::string& programFolder,
                  int screenWidth, int screenHeight)
{
    DiscardPolledKeys(keys);

    std::string text;
    if (!ReadRegularFile(programFolder + "QB01.CFG", text, kFileLimit))
        return false;
    ReadSettingsText(text, state, screenWidth, screenHeight);
    return true;
}

std::string SettingsText(const PlayerState& state, std::string_view templateText)
{
    if (state.video.sizeFitted) {
        // The step a picture was fitted to the screen at is that file's; the
        // user's own is kept.
        PlayerState kept = state;
        kept.settings.videoSizeIndex = state.video.userSizeIndex;
        kept.video.sizeFitted = false;
        return SettingsText(kept, templateText);
    }
    std::vector<Entry> entries = ScanEntries(templateText);
    if (entries.size() < kEntriesRead) {
        templateText = BuiltInTemplate();
        entries = ScanEntries(templateText);
    }
    std::string out;
    out.reserve(templateText.size() + 256);
    int n = 0;
    for (const Entry& entry : entries) {
        out += entry.lead;
        if (n < kSettingCount) {
            const Setting& setting = kSettings[n];
            if (setting.kind == SettingKind::Text)
                out += StorableText(state.settings.*setting.text);
            else
                out += std::to_string(NumberIn(state, setting));
        }
        out += "\r\n";
        ++n;
    }
    return out;
}

bool SaveSettings(const PlayerState& state, KeyState& keys, const std::string& programFolder)
{
    DiscardPolledKeys(keys);
    return WriteSettings(state, programFolder);
}

bool WriteSettings(const PlayerState& state, const std::string& programFolder)
{
    const std::string out = SettingsText(state, SettingsTemplate(programFolder));
    const std::string path = programFolder + "QB01.CFG";
    if (ReplaceFile(path, out))
        return true;
    qCWarning(lcFiles, "cannot save the settings to %s: %s", path.c_str(), std::strerror(errno));
    return false;
}
