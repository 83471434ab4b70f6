/*
 * Tests how settings are saved to and loaded from a folder. QB01.CFG holds one "key=value" line
 * per setting in a fixed order, and the loader matches values by position, not by key name.
 * QB01.sys is the template that supplies key names and section headers; a copy built into the
 * resources is used when the folder's own template is missing or too short. Fields turns a state
 * into the expected file values in entry order, and FileOf, FileWith and ValuesOf build settings
 * files or read them back in that same order. Each test gets a fresh temporary folder, and the
 * KeyState is shared because load and save also clear key latches.
 */
#include "app/settings.h"
#include "app/settings_table.h"
#include "platform/atomic_file.h"
#include "platform/key_state.h"
#include "platform/read_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {
namespace fs = std::filesystem;

// Screen size passed to LoadSettings; the position cases check against it, so an x of 1920 is
// already off screen.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Every settings field in file order, as its text in the file.
std::vector<std::string> Fields(const PlayerState& s)
{
    // Numbers are written as plain decimal text, so flags stored as bool come out as "0" or "1".
    auto i = [](int v) { return std::to_string(v); };
    std::vector<std::string> fields = {i(s.settings.windowX),
                                       i(s.settings.windowY),
                                       i(s.settings.videoWindowX),
                                       i(s.settings.videoWindowY),
                                       i(s.settings.wheelModePlaying),
                                       i(s.settings.wheelModePaused),
                                       i(s.settings.reservedSetting),
                                       i(s.settings.fullScreenClickPlay),
                                       i(s.settings.fullScreenHideCursor),
                                       i(s.settings.scanLineMode),
                                       i(s.settings.lineMaskSize1),
                                       i(s.settings.lineMaskSize2),
                                       i(s.settings.slowSearchButton),
                                       i(s.settings.alwaysOnTop),
                                       i(s.settings.randomMode),
                                       i(s.settings.repeatMode),
                                       s.settings.currentFolder,
                                       s.settings.editorListPath,
                                       i(s.settings.editorX),
                                       i(s.settings.editorY),
                                       i(s.settings.editorWidth),
                                       i(s.settings.editorHeight),
                                       i(s.settings.keepVideoSize),
                                       i(s.settings.videoSizeIndex),
                                       i(s.settings.fullScreenSizeMode),
                                       i(s.settings.playAtStart),
                                       s.settings.backgroundFile};
    // The eight search speeds follow backgroundFile (entry 26), so they are entries 27 to 34; the
    // search-speed test writes them at 27 + i.
    for (int speed : s.settings.searchSpeeds)
        fields.push_back(i(speed));
    // Entries 35 to 45; the bools are cast so that each one is written as 0 or 1.
    for (int v :
         {int(s.settings.indexPadShown), int(s.settings.indexBesideMedia),
          int(s.settings.fullScreenNoPowerSave), int(s.settings.captionOn),
          int(s.settings.titleInTopStrip), s.settings.timeDisplayMode, int(s.settings.badgeGone),
          int(s.settings.subtitlesShown), int(s.settings.deinterlace), int(s.settings.resumeOn),
          s.settings.resumeMinimumSeconds})
        fields.push_back(i(v));
    // The three sound entries close the list as entries 46 to 48, which gives 49 values in all.
    fields.push_back(s.settings.audioDevice);
    fields.push_back(i(s.settings.replayGain));
    fields.push_back(i(s.settings.nightMode));
    return fields;
}

// A state whose every setting differs from its initial value, and from the
// others where their ranges allow, and passes the load rules.
PlayerState Distinct()
{
    PlayerState s;
    s.settings.windowX = -300;
    s.settings.windowY = 1079;
    s.settings.videoWindowX = 1919;
    s.settings.videoWindowY = -1;
    s.settings.wheelModePlaying = 1;
    s.settings.wheelModePaused = 1;
    s.settings.reservedSetting = -77;
    s.settings.fullScreenClickPlay = true;
    s.settings.fullScreenHideCursor = true;
    s.settings.scanLineMode = 5;
    s.settings.lineMaskSize1 = 6;
    s.settings.lineMaskSize2 = 25;
    s.settings.slowSearchButton = 1;
    s.settings.alwaysOnTop = true;
    s.settings.randomMode = true;
    s.settings.repeatMode = false;
    // Percent signs, an '=' and non-ASCII text check that a path is stored as it is, with no
    // formatting and no split at the '='.
    s.settings.currentFolder = "/media/100%s %d %% =x/映像";
    s.settings.editorListPath = "/lists/a=b.hen";
    s.settings.editorX = 12;
    s.settings.editorY = 13;
    s.settings.editorWidth = 14;
    s.settings.editorHeight = 15;
    s.settings.keepVideoSize = true;
    s.settings.videoSizeIndex = -1;
    s.settings.fullScreenSizeMode = 3;
    s.settings.playAtStart = false;
    s.settings.backgroundFile = "night sky.bmp";
    // INT_MAX and INT_MIN show that the speeds are stored without any clamping.
    const int speeds[8] = {19, -20, 21, -22, 23, -24, INT_MAX, INT_MIN};
    std::copy(speeds, speeds + 8, s.settings.searchSpeeds.begin());
    s.settings.indexPadShown = true;
    s.settings.indexBesideMedia = true;
    s.settings.fullScreenNoPowerSave = true;
    s.settings.captionOn = true;
    s.settings.titleInTopStrip = true;
    s.settings.timeDisplayMode = 0;
    s.settings.badgeGone = true;
    s.settings.subtitlesShown = false;
    s.settings.deinterlace = false;
    s.settings.resumeOn = false;
    s.settings.resumeMinimumSeconds = 45;
    s.settings.audioDevice = "alsa/hw:CARD=x,DEV=0";
    s.settings.replayGain = replay_gain::kAlbum;
    s.settings.nightMode = true;
    return s;
}

// A settings file with the given values, one "key=value" line each.
std::string FileOf(const std::vector<std::string>& values, const std::string& lineEnd = "\r\n")
{
    // Keys are just "k0", "k1" and so on, since the loader goes by position; no section header is
    // written.
    std::string text;
    for (std::size_t n = 0; n < values.size(); ++n)
        text += "k" + std::to_string(n) + "=" + values[n] + lineEnd;
    return text;
}

// The initial values with some entries changed; count entries in all.
std::string FileWith(const std::map<int, std::string>& changes, std::size_t count = kSettingCount)
{
    // Starts from the initial values, so every entry not named in changes reads back as its
    // initial value.
    std::vector<std::string> values = Fields(PlayerState{});
    for (const auto& [entry, value] : changes)
        values[entry] = value;
    // Cuts the file to count entries: FileWith({{27, "1"}, {28, "2"}}, 29) gives 29 lines that end
    // after the second speed.
    values.resize(count);
    return FileOf(values);
}

// The values of a settings file, by the positional rule, for checking output.
std::vector<std::string> ValuesOf(const std::string& text)
{
    std::vector<std::string> values;
    std::size_t pos = 0;
    // Each value runs from an '=' up to the next CRLF, and the search then goes on from that line
    // end. Header lines with no '=' are skipped, and a second '=' inside a value ("a=b=c") does
    // not start a new value.
    while ((pos = text.find('=', pos)) != std::string::npos) {
        const std::size_t end = text.find("\r\n", pos);
        values.push_back(text.substr(pos + 1, end - pos - 1));
        pos = end;
    }
    return values;
}

// Reads the template from the Qt resources; a failed open is reported as a test failure, and the
// function then returns empty text.
std::string BuiltInTemplate()
{
    QFile file(QStringLiteral(":/QB01.sys"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

struct SettingsTest : ::testing::Test {
    QTemporaryDir dir;
    // The trailing slash is kept because LoadSettings and SaveSettings append file names straight
    // to the folder.
    std::string folder = dir.path().toStdString() + "/";
    KeyState keys;

    void WriteFile(const std::string& name, const std::string& text)
    {
        // Opened in binary mode so the CR and LF bytes reach the file exactly as given.
        std::ofstream(folder + name, std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name)
    {
        std::string text;
        // Reads up to 16 MiB (1 << 24); a failed read is reported with the file name.
        EXPECT_TRUE(ReadRegularFile(folder + name, text, 1 << 24)) << name;
        return text;
    }
    // Loads into a fresh state, so any entry the file does not set shows its initial value.
    PlayerState Load(const std::string& settingsText)
    {
        WriteFile("QB01.CFG", settingsText);
        PlayerState state;
        LoadSettings(state, keys, folder, kScreenWidth, kScreenHeight);
        return state;
    }
    PlayerState SaveAndLoad(const PlayerState& state)
    {
        // Loading into a new state shows that only what the file holds carries over, not the saved
        // object.
        EXPECT_TRUE(SaveSettings(state, keys, folder));
        PlayerState loaded;
        LoadSettings(loaded, keys, folder, kScreenWidth, kScreenHeight);
        return loaded;
    }
};

TEST_F(SettingsTest, BuiltInTemplateHoldsEveryKeyInCrLfLines)
{
    const std::string text = BuiltInTemplate();
    // The built-in template must fit in 1024 bytes, begin with the window header and key x, and
    // hold empty values for every setting.
    EXPECT_LE(text.size(), 1024u);
    EXPECT_EQ(text.rfind("[WindowPoint]\r\nx=\r\n", 0), 0u);
    EXPECT_EQ(ValuesOf(text), std::vector<std::string>(kSettingCount, ""));
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lineFeeds;
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    // Headers add lines of their own, so there can be more line feeds than settings.
    EXPECT_GE(lineFeeds, std::size_t(kSettingCount));
}

TEST_F(SettingsTest, BuiltInTemplateIsTheTableKeyForKey)
{
    std::string fromTable;
    // The table lists entries in file order and gives a header only on the entry that opens a
    // section, so joining them must reproduce the built-in text byte for byte.
    for (const Setting& setting : kSettings) {
        if (setting.header)
            fromTable += std::string(setting.header) + "\r\n";
        fromTable += std::string(setting.key) + "=\r\n";
    }
    EXPECT_EQ(BuiltInTemplate(), fromTable);
}

// Each entry alone, away from its default: saved at its own place, read back;
// a value outside its range reads as its default, whatever was there before.
TEST_F(SettingsTest, EveryEntryRoundTripsAndOutOfRangeReadsAsItsDefault)
{
    // First checks that the initial state agrees with the table: texts are empty and numbers hold
    // the table's defaults.
    const PlayerState initial;
    for (int n = 0; n < kSettingCount; ++n) {
        const Setting& setting = kSettings[n];
        SCOPED_TRACE(setting.key);
        if (setting.kind == SettingKind::Text)
            EXPECT_EQ(initial.settings.*setting.text, "");
        else
            EXPECT_EQ(NumberIn(initial, setting), setting.defaultValue);

        PlayerState base;
        // Sets to 1 the entry that readOnlyWhenSet names. The video size test shows entry 22 set
        // to 1 keeping entries 23 and 24, so the round trip below can keep this one.
        if (setting.readOnlyWhenSet >= 0)
            SetNumber(base, kSettings[setting.readOnlyWhenSet], 1);
        std::vector<int> values; // accepted values other than the default
        switch (setting.kind) {
        // A single placeholder value, so that the loop below runs once for a text entry.
        case SettingKind::Text: values = {0}; break;
        case SettingKind::Position: values = {100 + n, -5}; break;
        case SettingKind::SearchSpeed: values = {1000 + n, -1000 - n}; break;
        case SettingKind::Number:
        case SettingKind::Flag:
            // Uses the range ends, skipping whichever one equals the default, since a default
            // value would show nothing on a round trip.
            for (int v : {setting.min, setting.max})
                if (v != setting.defaultValue)
                    values.push_back(v);
            break;
        }
        for (int value : values) {
            PlayerState state = base;
            std::string stored = std::to_string(value);
            if (setting.kind == SettingKind::Text)
                stored = state.settings.*setting.text = std::string("/a b/") + setting.key;
            else
                SetNumber(state, setting, value);
            std::vector<std::string> want = Fields(base);
            want[n] = stored;
            EXPECT_EQ(Fields(state), want); // the table and Fields agree on the place
            EXPECT_EQ(Fields(SaveAndLoad(state)), want);
            // The file itself must also hold the value at this entry's own place, not only read
            // back as it.
            EXPECT_EQ(ValuesOf(ReadFile("QB01.CFG")), want);
        }

        const bool ranged =
            setting.kind == SettingKind::Number || setting.kind == SettingKind::Flag;
        if (!ranged || values.empty())
            continue;
        std::map<int, std::string> changes;
        if (setting.readOnlyWhenSet >= 0)
            changes[setting.readOnlyWhenSet] = "1";
        // min - 1 and max + 1 are computed in long long so they cannot overflow. An end at INT_MIN
        // or INT_MAX has no outside int to store, so that side is skipped.
        for (long long outside :
             {static_cast<long long>(setting.min) - 1, static_cast<long long>(setting.max) + 1}) {
            if (outside < INT_MIN || outside > INT_MAX)
                continue;
            changes[n] = std::to_string(outside);
            // changes still holds the "1" for the readOnlyWhenSet entry, so the rejected value is
            // the only thing that decides the result.
            WriteFile("QB01.CFG", FileWith(changes));
            PlayerState state = base;
            // Starting from an accepted value that is not the default shows the default replaces
            // it, rather than the old value being kept.
            SetNumber(state, setting, values.front());
            LoadSettings(state, keys, folder, kScreenWidth, kScreenHeight);
            EXPECT_EQ(NumberIn(state, setting), setting.defaultValue) << outside;
        }
    }
}

TEST_F(SettingsTest, SaveWritesEveryEntryInOrderAndLoadReadsItBack)
{
    const PlayerState state = Distinct();
    EXPECT_EQ(Fields(SaveAndLoad(state)), Fields(state));

    const std::string text = ReadFile("QB01.CFG");
    EXPECT_EQ(ValuesOf(text), Fields(state));
    // With no template in the folder, the saved file starts with the built-in header and the
    // window pair.
    EXPECT_EQ(text.rfind("[WindowPoint]\r\nx=-300\r\ny=1079\r\n", 0), 0u);
}

TEST_F(SettingsTest, FileWithFirstTwoEntriesSetsOnlyTheWindowPosition)
{
    PlayerState expected;
    expected.settings.windowX = 100;
    expected.settings.windowY = 200;
    EXPECT_EQ(Fields(Load("[WindowPoint]\r\nx=100\r\ny=200\r\n")), Fields(expected));
    // An empty file leaves every setting at its initial value.
    EXPECT_EQ(Fields(Load("")), Fields(PlayerState{}));
}

TEST_F(SettingsTest, MissingFileChangesNothing)
{
    // No file is written here, so the state must stay as it was, not be reset to its initial
    // values.
    PlayerState state = Distinct();
    LoadSettings(state, keys, folder, kScreenWidth, kScreenHeight);
    EXPECT_EQ(Fields(state), Fields(Distinct()));
}

TEST_F(SettingsTest, PositionsOutsideTheScreenResetTheirPair)
{
    struct Case {
        int firstEntry;
        int Settings::*x;
        int Settings::*y;
        const char* storedX;
        const char* storedY;
        int wantX;
        int wantY;
    };
    constexpr auto wx = &Settings::windowX, wy = &Settings::windowY;
    constexpr auto vx = &Settings::videoWindowX, vy = &Settings::videoWindowY;
    constexpr auto ex = &Settings::editorX, ey = &Settings::editorY;
    // Each pair resets together to its own fallback: window (0, 0), video (0, 92), editor (10,
    // 100). Values from 64000 to 65535 are read as 16-bit negatives, so 64000 - 65536 = -1536, the
    // lowest x accepted, while 63999 would give -1537 and resets the pair.
    const Case cases[] = {
        {0, wx, wy, "1919", "1079", 1919, 1079},
        {0, wx, wy, "1920", "5", 0, 0}, // equal to the screen width
        {0, wx, wy, "5", "1080", 0, 0},
        {0, wx, wy, "64000", "65535", -1536, -1}, // old 16-bit negatives
        {0, wx, wy, "-1536", "-1", -1536, -1},
        {0, wx, wy, "-1537", "5", 0, 0},
        {0, wx, wy, "63999", "5", 0, 0},
        {0, wx, wy, "65536", "5", 0, 0},
        {0, wx, wy, "99999999999", "5", 0, 0},
        {2, vx, vy, "100", "200", 100, 200},
        {2, vx, vy, "5", "1081", 0, 92},
        {2, vx, vy, "1920", "5", 0, 92},
        {18, ex, ey, "30", "40", 30, 40},
        {18, ex, ey, "1920", "5", 10, 100},
        {18, ex, ey, "5", "-20000", 10, 100},
    };
    for (const Case& c : cases) {
        const PlayerState state =
            Load(FileWith({{c.firstEntry, c.storedX}, {c.firstEntry + 1, c.storedY}}));
        EXPECT_EQ(state.settings.*c.x, c.wantX)
            << c.firstEntry << ": " << c.storedX << ", " << c.storedY;
        EXPECT_EQ(state.settings.*c.y, c.wantY)
            << c.firstEntry << ": " << c.storedX << ", " << c.storedY;
    }
}

TEST_F(SettingsTest, VideoSizesAreKeptOnlyWhenAskedTo)
{
    struct Case {
        const char* keep;
        int wantSize;
        int wantMode;
    };
    // Only a keep value of "1" keeps the stored size 5 and mode 1; "0", "2" or an empty value
    // gives 2 and 4 whatever was stored.
    const Case cases[] = {{"1", 5, 1}, {"0", 2, 4}, {"2", 2, 4}, {"", 2, 4}};
    for (const Case& c : cases) {
        const PlayerState state = Load(FileWith({{22, c.keep}, {23, "5"}, {24, "1"}}));
        EXPECT_EQ(state.settings.videoSizeIndex, c.wantSize) << c.keep;
        EXPECT_EQ(state.settings.fullScreenSizeMode, c.wantMode) << c.keep;
    }
}

TEST_F(SettingsTest, SearchSpeedsAreTakenOnlyAsAWholeSet)
{
    const std::vector<int> defaults(kDefaultSearchSpeeds.begin(), kDefaultSearchSpeeds.end());
    struct Case {
        std::vector<std::string> stored;
        std::vector<int> want;
    };
    // One empty speed replaces all eight with the defaults. A speed that is not a number but is
    // not empty reads as 0 and leaves the set in place.
    const Case cases[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{"1", "2", "3", "", "5", "6", "7", "8"}, defaults},
        {{"1", "2", "3", "4", "5", "6", "7", ""}, defaults},
        {{"x", "2", "3", "4", "5", "6", "7", "8"},
         {0, 2, 3, 4, 5, 6, 7, 8}}, // not empty: reads as 0
    };
    for (const Case& c : cases) {
        std::map<int, std::string> changes;
        for (int i = 0; i < 8; ++i)
            changes[27 + i] = c.stored[i];
        const PlayerState state = Load(FileWith(changes));
        EXPECT_EQ(std::vector<int>(state.settings.searchSpeeds.begin(),
                                   state.settings.searchSpeeds.end()),
                  c.want)
            << testing::PrintToString(c.stored);
    }

    // A file ending inside the speeds leaves none of its speeds in place.
    PlayerState state;
    // The 999 shows that a cut-off speed list writes the defaults over what was there, rather than
    // leaving it alone.
    state.settings.searchSpeeds[0] = 999;
    WriteFile("QB01.CFG", FileWith({{27, "1"}, {28, "2"}}, 29));
    LoadSettings(state, keys, folder, kScreenWidth, kScreenHeight);
    EXPECT_EQ(
        std::vector<int>(state.settings.searchSpeeds.begin(), state.settings.searchSpeeds.end()),
        defaults);
}

TEST_F(SettingsTest, ValuesAreReadLikeAtoiWithoutOverflow)
{
    struct Case {
        const char* stored;
        int want;
    };
    // Leading spaces are skipped, trailing junk ends the number, and values past int saturate at
    // INT_MAX or INT_MIN instead of wrapping.
    const Case cases[] = {
        {"42", 42},
        {" 42abc", 42},
        {"+7", 7},
        {"-7", -7},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(FileWith({{20, c.stored}})).settings.editorWidth, c.want) << c.stored;
}

TEST_F(SettingsTest, TextsAreKeptWhole)
{
    // Printf-style percents, extra '=' signs, edge spaces, non-ASCII text and a 10000-character
    // path must all come back unchanged.
    const std::string texts[] = {
        "C:%s%d%n%%", "a=b=c", "  spaced  ", "/フォルダ/映像", std::string(10000, 'p'),
    };
    for (const std::string& text : texts) {
        PlayerState state;
        state.settings.currentFolder = text;
        state.settings.editorListPath = text + "/list.hen";
        state.settings.backgroundFile = text;
        EXPECT_EQ(Fields(SaveAndLoad(state)), Fields(state)) << text.substr(0, 40);
    }
}

TEST_F(SettingsTest, TextWithALineEndIsSavedEmptyWithoutShiftingLaterEntries)
{
    PlayerState state = Distinct();
    // A CR, LF or CRLF inside a text would split its line and shift every later entry, so the
    // whole text is saved empty instead.
    state.settings.currentFolder = "/media/odd\r\nx=5\nname";
    PlayerState expected = state;
    expected.settings.currentFolder.clear();
    EXPECT_EQ(Fields(SaveAndLoad(state)), Fields(expected));
}

TEST_F(SettingsTest, AnyLineEndIsRead)
{
    const PlayerState state = Distinct();
    // A file made with any one of CRLF, LF or a lone CR must load the same.
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
        const std::string text = "[WindowPoint]" + lineEnd + FileOf(Fields(state), lineEnd);
        EXPECT_EQ(Fields(Load(text)), Fields(state)) << testing::PrintToString(lineEnd);
    }
}

TEST_F(SettingsTest, TemplateHeadersAreWrittenAndSkipped)
{
    std::string keys;
    for (int n = 2; n < kSettingCount; ++n)
        keys += "key" + std::to_string(n) + "=\r\n";
    // The user's template gives 2 + 47 + 2 = 51 keys under two headers. Its "ignored" value must
    // not show up in the output, since values come from the state.
    WriteFile("QB01.sys",
              "[WindowPoint]\r\nx=ignored\r\ny=\r\n[Rest]\r\n" + keys + "extra=\r\nlast=old\r\n");
    const PlayerState state = Distinct();
    EXPECT_EQ(Fields(SaveAndLoad(state)), Fields(state));

    const std::string text = ReadFile("QB01.CFG");
    // Key names and headers come from the folder's template, and the values come from the state.
    EXPECT_EQ(text.rfind("[WindowPoint]\r\nx=-300\r\ny=1079\r\n[Rest]\r\nkey2=1919\r\n", 0), 0u);
    // Template entries beyond the settings are written with empty values.
    const std::string tail = "key47=2\r\nkey48=1\r\nextra=\r\nlast=\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(SettingsTest, MissingTemplateIsWrittenFromTheBuiltInCopy)
{
    const PlayerState state = Distinct();
    EXPECT_EQ(Fields(SaveAndLoad(state)), Fields(state));
    // Saving with no template in the folder also writes the built-in copy there.
    EXPECT_EQ(ReadFile("QB01.sys"), BuiltInTemplate());
}

TEST_F(SettingsTest, ShortTemplateIsLeftAloneAndTheBuiltInOneUsed)
{
    // Two keys are fewer than the settings need, so the file is neither used nor overwritten.
    const std::string shortTemplate = "x=\r\ny=\r\n";
    WriteFile("QB01.sys", shortTemplate);
    const PlayerState state = Distinct();
    EXPECT_EQ(Fields(SaveAndLoad(state)), Fields(state));
    EXPECT_EQ(ReadFile("QB01.CFG").rfind("[WindowPoint]\r\n", 0), 0u);
    EXPECT_EQ(ReadFile("QB01.sys"), shortTemplate);
}

// Files of the first settings (42 entries): their template gains the later
// keys after its own, kept as the user had it; their settings file reads the
// later entries as their initial values and gains them at the next save.
TEST_F(SettingsTest, FilesOfTheFirstSettingsGainTheLaterEntries)
{
    std::string oldTemplate;
    // A 42-key template stands for a file from the first settings, before the later entries
    // existed.
    for (int n = 0; n < kFirstSettingCount; ++n)
        oldTemplate += "mine" + std::to_string(n) + "=\r\n";
    WriteFile("QB01.sys", oldTemplate);

    // Entry 41 is badgeGone; the entries after it are missing from the file and keep their initial
    // values.
    PlayerState state = Load(FileWith({{41, "1"}}, kFirstSettingCount));
    EXPECT_TRUE(state.settings.badgeGone);
    EXPECT_TRUE(state.settings.subtitlesShown); // not in the file: on
    EXPECT_TRUE(state.settings.deinterlace);
    state.settings.subtitlesShown = false;
    state.settings.deinterlace = false;
    EXPECT_EQ(Fields(SaveAndLoad(state)), Fields(state));

    const std::string extended = ReadFile("QB01.sys");
    // The seven later keys, with their headers, are appended after the user's own keys.
    EXPECT_EQ(extended, oldTemplate
                            + "subtitles=\r\ndeinterlace=\r\n[Playback]\r\nresume=\r\n"
                              "resumeMinimumSeconds=\r\n[Sound]\r\naudioDevice=\r\n"
                              "replayGain=\r\nnightMode=\r\n");
    const std::string saved = ReadFile("QB01.CFG");
    EXPECT_EQ(saved.rfind("mine0=0\r\n", 0), 0u);
    const std::string tail = "mine41=1\r\nsubtitles=0\r\ndeinterlace=0\r\n[Playback]\r\n"
                             "resume=1\r\nresumeMinimumSeconds=300\r\n[Sound]\r\n"
                             "audioDevice=\r\nreplayGain=0\r\nnightMode=0\r\n";
    EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);
    // Extended once: the next save leaves it as it is.
    EXPECT_TRUE(SaveSettings(state, keys, folder));
    EXPECT_EQ(ReadFile("QB01.sys"), extended);
}

// The entries after the first files' 42, across versions: a file of the
// last version (44 entries) reads the new ones as their defaults; one this
// version wrote, read and saved again by the last version (which keeps the
// keys it does not know with empty values), loses only those, which read as
// their defaults too, not as 0.
TEST_F(SettingsTest, LaterEntriesAcrossVersions)
{
    const PlayerState defaults;
    // The last version added subtitles and deinterlace, giving 44 entries.
    const int lastVersionCount = kFirstSettingCount + 2;
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"the last version's file", FileWith({{42, "0"}}, lastVersionCount)},
        {"this version's file saved again by the last one",
         [&] {
             // Empties every value from entry 44 on, as a save by the last version would leave
             // them. They must read as defaults, so an empty value cannot be read as 0 here.
             std::vector<std::string> values = Fields(Distinct());
             for (std::size_t n = lastVersionCount; n < values.size(); ++n)
                 values[n].clear();
             return FileOf(values);
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayerState state = Load(c.file);
        EXPECT_TRUE(state.settings.resumeOn);
        EXPECT_EQ(state.settings.resumeMinimumSeconds, defaults.settings.resumeMinimumSeconds);
        EXPECT_EQ(state.settings.audioDevice, "");
        EXPECT_EQ(state.settings.replayGain, replay_gain::kOff);
        EXPECT_FALSE(state.settings.nightMode);
        EXPECT_FALSE(state.settings.subtitlesShown); // entry 42 as the file says
    }
}

TEST_F(SettingsTest, DamagedFilesLoadWithoutHarm)
{
    const PlayerState distinct = Distinct();
    const std::string good = FileOf(Fields(distinct));

    std::string binary; // every byte value but "="
    // 20000 bytes of i * 31 cast to char, skipping every '=', so the noise holds no entry at all.
    for (int i = 0; i < 20000; ++i)
        if (char c = static_cast<char>(i * 31); c != '=')
            binary += c;
    std::string manyEntries = good;
    // Grows the file past 300 KiB with extra entries; anything after the 49 settings is ignored.
    while (manyEntries.size() < 300 * 1024)
        manyEntries += "more=entries beyond the settings\r\n";
    // A value running past the line limit is dropped, not cut, and its line
    // still counts as one entry: the entries after it keep their places.
    std::vector<std::string> hugeValueFields = Fields(distinct);
    // Entry 16 is currentFolder; 100 KiB is past the loader's line limit, so it reads as empty.
    hugeValueFields[16] = std::string(100 * 1024, 'v');
    const std::string hugeValue = FileOf(hugeValueFields);
    std::vector<std::string> allButTheHugeValue = Fields(distinct);
    allButTheHugeValue[16] = "";

    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"binary without =", binary, Fields(PlayerState{})},
        {"only equals signs", std::string(5000, '='), Fields(PlayerState{})},
        {"NUL bytes", std::string("\0\0\0", 3) + "x=5\r\n", Fields([] {
             PlayerState s;
             s.settings.windowX = 5;
             return s;
         }())},
        {"thousands of entries", manyEntries, Fields(distinct)},
        {"value past the line limit", hugeValue, allButTheHugeValue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fields(Load(c.text)), c.want) << c.name;

    // Binary noise with "=" signs in it: whatever it reads can be stored and
    // read back unchanged.
    std::string noise;
    // 70000 bytes built from (i * 7919) >> 3, which does include '=' signs and line ends.
    for (int i = 0; i < 70000; ++i)
        noise += static_cast<char>((i * 7919) >> 3);
    const PlayerState fromNoise = Load(noise);
    EXPECT_EQ(Fields(SaveAndLoad(fromNoise)), Fields(fromNoise));
}

TEST_F(SettingsTest, UnwritableFolderIsSurvived)
{
    // The folder does not exist, so the save must report failure.
    EXPECT_FALSE(SaveSettings(Distinct(), keys, folder + "missing/"));

    WriteFile("QB01.CFG", "x=1\r\n");
    WriteFile("QB01.sys", BuiltInTemplate());
    ::chmod(folder.c_str(), 0500);
    // A process whose rights ignore folder permissions could write anyway, so the test is skipped
    // rather than giving a false result.
    if (std::ofstream(folder + "probe").good()) {
        ::chmod(folder.c_str(), 0700);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    const bool saved = SaveSettings(Distinct(), keys, folder);
    ::chmod(folder.c_str(), 0700);
    EXPECT_FALSE(saved);
    // The failed save must leave the existing settings file untouched.
    EXPECT_EQ(ReadFile("QB01.CFG"), "x=1\r\n");
}

TEST_F(SettingsTest, WorkingFolderIsTheDeepestOneThatStillExists)
{
    const fs::path start = fs::current_path();
    // A canonical path, so that symlinks in the temporary path cannot make the expected folder
    // differ from the one found.
    const std::string root = fs::canonical(dir.path().toStdString()).string();
    fs::create_directories(root + "/a/b/c/d");
    // d and c are removed again, which leaves a/b as the deepest folder that exists under a/b/c/d.
    fs::remove(root + "/a/b/c/d");
    fs::remove(root + "/a/b/c");
    std::ofstream(root + "/a/file") << "x";

    struct Case {
        std::string currentFolder;
        std::string want;
    };
    // The search walks up to the deepest folder that exists; double and trailing slashes are
    // cleaned up; an empty path or a relative path gives "".
    const Case cases[] = {
        {root + "/a/b/c/d", root + "/a/b"},
        {root + "/a//b/", root + "/a/b"},
        {root + "/a", root + "/a"},
        {root + "/a/file/b", root + "/a"}, // a file is no folder
        {"/", "/"},
        {"", ""},           // nothing to restore
        {"relative/a", ""}, // not a path from the root
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkingFolder(c.currentFolder), c.want) << c.currentFolder;
    // WorkingFolder must not change the process's current folder.
    EXPECT_EQ(fs::current_path(), start); // it only looks
}

TEST_F(SettingsTest, LoadAndSaveClearTheLatchesOfPolledKeys)
{
    struct Case {
        const char* name;
        std::vector<int> pressed; // pressed and released again
        std::vector<int> held;    // pressed and still down
        int key;
        bool stillLatched;
    };
    // The latch of a polled key is cleared except where a paired key keeps it. Alt is cleared only
    // while Enter is down; G stays latched after a latched F or while F is down; the brackets stay
    // latched while M is down; Q is not polled at all.
    const Case cases[] = {
        {"plain key", {'X'}, {}, 'X', false},
        {"last of the list", {'M', key::kOpenBracket}, {}, key::kOpenBracket, false},
        {"Alt without Enter down", {key::kEnter, key::kAlt}, {}, key::kAlt, true},
        {"Alt with Enter down", {key::kAlt}, {key::kEnter}, key::kAlt, false},
        {"G alone", {'G'}, {}, 'G', false},
        {"G after a latched F", {'F', 'G'}, {}, 'G', true},
        {"G while F is down", {'G'}, {'F'}, 'G', true},
        {"] while M is down", {key::kCloseBracket}, {'M'}, key::kCloseBracket, true},
        {"[ while M is down", {key::kOpenBracket}, {'M'}, key::kOpenBracket, true},
        {"key not polled", {'Q'}, {}, 'Q', true},
    };
    // Both load and save must clear the latches the same way, so every case is run through each of
    // them.
    const std::function<void(KeyState&)> routines[] = {
        [&](KeyState& k) {
            PlayerState s;
            LoadSettings(s, k, folder, kScreenWidth, kScreenHeight);
        },
        [&](KeyState& k) { SaveSettings(PlayerState{}, k, folder); },
    };
    // A settings file is written so the load routine has something to read.
    WriteFile("QB01.CFG", "x=1\r\n");
    for (const auto& routine : routines) {
        for (const Case& c : cases) {
            // A fresh KeyState for each case, so no latch carries over from an earlier one.
            KeyState k;
            for (int key : c.pressed) {
                k.Press(key);
                k.Release(key);
            }
            for (int key : c.held)
                k.Press(key);
            routine(k);
            EXPECT_EQ(k.Query(c.key).pressedSinceLastQuery, c.stillLatched) << c.name;
        }
    }
}
} // namespace
