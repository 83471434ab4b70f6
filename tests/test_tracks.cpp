// Subtitles and tracks: the side files taken, the languages asked for, the
// step that switches tracks by key, where subtitles sit under the masks, and
// the engine's choice on real files.
#include "platform/side_subtitles.h"
#include "platform/subtitle_check.h"
#include "playback/track_step.h"
#include "skin/scan_line_rows.h"
#include "support/real_device.h"
#include "support/recording_port.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(SideSubtitles, NamedLikeTheMediaWithASubtitleExtensionAndNeverIndexFiles)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    for (const char* name :
         {"film.mkv", "film.srt", "film.ja.srt", "film.ASS", "film.en.vtt", "film.sup", "film.ssa",
          "film.idx", "film.txt", "film.ja.idx", "film.ja.txt", "filmx.srt", "other.srt",
          "film.2nd cut.srt", "Film.srt", "film.srt.bak"})
        std::ofstream(folder + name) << "x";
    std::filesystem::create_directory(folder + "film.folder.srt");
    const std::vector<std::string> expected = {folder + "film.ASS",    folder + "film.en.vtt",
                                               folder + "film.ja.srt", folder + "film.srt",
                                               folder + "film.ssa",    folder + "film.sup"};
    EXPECT_EQ(SideSubtitleFiles(folder + "film.mkv"), expected);
    // Those in the user's language first.
    const std::vector<std::string> japanese = {folder + "film.ja.srt", folder + "film.ASS",
                                               folder + "film.en.vtt", folder + "film.srt",
                                               folder + "film.ssa",    folder + "film.sup"};
    EXPECT_EQ(SideSubtitleFiles(folder + "film.mkv", "ja,jpn"), japanese);
    EXPECT_EQ(SideSubtitleLanguage(folder + "film.ja.srt", folder + "film.mkv"), "ja");
    EXPECT_EQ(SideSubtitleLanguage(folder + "film.srt", folder + "film.mkv"), "");
    EXPECT_EQ(SideSubtitleLanguage(folder + "film.2nd cut.srt", folder + "film.mkv"), "");
    EXPECT_TRUE(IsUserLanguage("JPN", "ja,jpn"));
    EXPECT_FALSE(IsUserLanguage("", "ja,jpn"));
    EXPECT_FALSE(IsUserLanguage("j", "ja,jpn"));
    EXPECT_TRUE(SideSubtitleFiles(folder + "none.mkv").empty());
    EXPECT_TRUE(SideSubtitleFiles(folder + "gone/film.mkv").empty());
}

// What a side file may be for the engine to read it while the open waits;
// small caps stand for the real ones.
TEST(SideSubtitles, FilesPastTheCapsArePassedOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    const SubtitleCaps caps{1000, 100, 5000};
    const std::string cue = "1\n00:00:00,000 --> 00:00:01,000\nword\n\n";
    std::string many;
    while (many.size() + cue.size() <= 1000)
        many += cue;
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"fine.srt", cue, true},
        {"at-the-cap.srt", many + std::string(1000 - many.size() - 1, 'x') + "\n", true},
        {"just-under.srt", many, true},
        {"too-big.srt", many + cue, false},
        {"endless.srt", "1\n00:00:00,000 --> 00:00:01,000\n" + std::string(101, 'x'), false},
        {"longest-line.ass", std::string(100, 'x') + "\n" + std::string(100, 'y'), true},
        {"crlf.vtt", "WEBVTT\r\n\r\n" + std::string(98, 'x') + "\r\n", true},
        {"empty.srt", "", true},
        {"pictures.sup", std::string(4000, '\0'), true},
        {"too-many-pictures.sup", std::string(5001, 'P'), false},
    };
    std::vector<std::string> all, loadable;
    for (const auto& c : cases) {
        std::ofstream(folder + c.name, std::ios::binary) << c.bytes;
        EXPECT_EQ(!SubtitleFault(folder + c.name, caps), c.loads) << c.name;
        all.push_back(folder + c.name);
        if (c.loads)
            loadable.push_back(folder + c.name);
    }
    // Never waited on, never taken: a FIFO, a folder, nothing.
    ASSERT_EQ(::mkfifo((folder + "fifo.srt").c_str(), 0600), 0);
    std::filesystem::create_directory(folder + "folder.srt");
    for (const char* name : {"fifo.srt", "folder.srt", "gone.srt"}) {
        EXPECT_TRUE(SubtitleFault(folder + name, caps)) << name;
        all.push_back(folder + name);
    }
    EXPECT_EQ(LoadableSubtitles(all, caps), loadable);
}

TEST(SideSubtitles, UserLanguagesFromTheLocale)
{
    const struct {
        const char* locale;
        const char* languages;
    } cases[] = {
        {"ja_JP.UTF-8", "ja,jpn"},
        {"ja", "ja,jpn"},
        {"en_GB.UTF-8@euro", "en,eng"},
        {"de_DE", "de,ger,deu"},
        {"fy_NL.UTF-8", "fy"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"j", ""},
        {"1a_b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserLanguages(c.locale), c.languages) << c.locale;
}

// Records the track calls, which are no device commands.
struct TrackPort : RecordingPort {
    std::vector<TrackKind> asked;
    TrackChoice answer;
    std::vector<int> shown, places;
    TrackChoice NextTrack(TrackKind kind) override
    {
        asked.push_back(kind);
        return answer;
    }
    void ShowSubtitles(bool on) override { shown.push_back(on ? 1 : 0); }
    void PlaceSubtitles(int percent) override { places.push_back(percent); }
};

TEST(TrackStep, AKeysRequestSwitchesOnceAndLabelsTheLcd)
{
    PlayerState s;
    TrackPort port;
    MediaDevice device(s, port);
    port.answer = {true, false, "jpn", "日本語"};

    EXPECT_FALSE(TrackStep(s, device, 100));
    EXPECT_TRUE(port.asked.empty());

    s.requests.keys.track = TrackRequest::kSubtitles;
    EXPECT_TRUE(TrackStep(s, device, 80));
    EXPECT_EQ(port.asked, std::vector<TrackKind>{TrackKind::kSubtitle});
    EXPECT_EQ(s.bar.trackLabel, "字 jpn 日本語");
    EXPECT_GT(s.bar.trackLabelTimer, 0);
    EXPECT_EQ(s.requests.keys.track, TrackRequest::kNone);

    s.requests.keys.track = TrackRequest::kAudio;
    port.answer = {true, false, "", "English sound"};
    EXPECT_TRUE(TrackStep(s, device, 80));
    EXPECT_EQ(port.asked.back(), TrackKind::kAudio);
    EXPECT_EQ(s.bar.trackLabel, "音 English sound");

    // Nothing to switch to: the LCD keeps what it showed.
    s.requests.keys.track = TrackRequest::kSubtitles;
    s.bar.trackLabelTimer = 0;
    port.answer = {};
    EXPECT_FALSE(TrackStep(s, device, 80));
    EXPECT_EQ(s.bar.trackLabelTimer, 0);

    // The setting and the place go to the device every time; no command does.
    s.settings.subtitlesShown = false;
    TrackStep(s, device, 55);
    EXPECT_EQ(port.shown, (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ(port.places, (std::vector<int>{100, 80, 80, 80, 55}));
    EXPECT_TRUE(port.commands.empty());

    EXPECT_EQ(TrackLabel(TrackKind::kSubtitle, {true, true, "", ""}), "字 OFF");
    EXPECT_EQ(TrackLabel(TrackKind::kAudio, {true, false, "eng", ""}), "音 eng");
    // Two English sound tracks differ on the LCD's few glyphs by their number.
    EXPECT_EQ(TrackLabel(TrackKind::kAudio, {true, false, "eng", "Commentary", 2}),
              "音 2 eng Commentary");
}

// A 768-row screen: a per cent of it is 7 rows; the caption band is 36 rows.
TEST(SubtitlePlace, AboveTheBottomMaskAndTheCaptionBandInFullScreen)
{
    const struct {
        const char* name;
        bool fullScreen, maskEnabled, captionOn;
        int bottomMask, destY, destHeight;
        int place;
    } cases[] = {
        {"windowed", false, true, true, 25, 0, 768, 100},
        {"nothing covers", true, false, false, 25, 0, 768, 100},
        {"mask of 10 over the whole height", true, true, false, 10, 0, 768, 90},
        {"mask of 10 below a letterboxed picture", true, true, false, 10, 96, 576, 100},
        {"mask of 25 into a letterboxed picture", true, true, false, 25, 96, 576, 86},
        {"caption band", true, false, true, 0, 0, 768, 95},
        {"band and a larger mask", true, true, true, 20, 0, 768, 81},
        {"no picture", true, true, true, 20, 0, 0, 100},
    };
    for (const auto& c : cases) {
        PlayerState s;
        s.windows.fullScreen = c.fullScreen;
        s.video.maskEnabled = c.maskEnabled;
        s.settings.captionOn = c.captionOn;
        s.settings.lineMaskSize2 = c.bottomMask;
        s.video.screenWidth = 1024;
        s.video.screenHeight = 768;
        s.video.destY = c.destY;
        s.video.destHeight = c.destHeight;
        EXPECT_EQ(SubtitlePlace(s), c.place) << c.name;
    }
}

// The engine's choice on real files, by the user's language.
class EngineTracks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TestMedia().empty())
            GTEST_SKIP() << "QUENBY_TEST_MEDIA is not set";
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(name))
                saved_.push_back({name, value});
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
    }
    void TearDown() override
    {
        ::unsetenv("LANG");
        for (const auto& [name, value] : saved_)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::unique_ptr<MpvDevice> Open(const char* lang, const std::string& name,
                                    const std::string& folder = TestMedia() + "/")
    {
        ::setenv("LANG", lang, 1);
        auto device = std::make_unique<MpvDevice>();
        device->send("open \"" + folder + name + "\" type mpegvideo alias movie", 0);
        return device;
    }
    // The tracks met stepping from the one chosen: number, language and
    // title, or "off".
    static std::vector<std::string> Steps(MpvDevice& device, TrackKind kind, int count)
    {
        std::vector<std::string> met;
        for (int i = 0; i < count; ++i) {
            const TrackChoice c = device.NextTrack(kind);
            met.push_back(!c.switched ? "none"
                          : c.off     ? "off"
                                  : std::to_string(c.number) + " " + c.language + " " + c.title);
        }
        return met;
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(EngineTracks, TheUsersLanguageFirstElseTheDefaultTrack)
{
    using V = std::vector<std::string>;
    // Japanese: the Japanese SRT is chosen, so the next is none, then the ASS.
    auto ja = Open("ja_JP.UTF-8", "tracks.mkv");
    EXPECT_EQ(Steps(*ja, TrackKind::kSubtitle, 3), (V{"off", "1 eng Styled", "2 jpn 日本語"}));
    EXPECT_EQ(Steps(*ja, TrackKind::kAudio, 2), (V{"2 eng English sound", "1 jpn 日本語の音"}));
    ja.reset();
    // No language: the ASS track flagged default.
    auto c = Open("C", "tracks.mkv");
    EXPECT_EQ(Steps(*c, TrackKind::kSubtitle, 2), (V{"2 jpn 日本語", "off"}));
}

// dub.mkv has dub.en.srt beside it: taken first where no track is in the
// user's language, after the film's own Japanese track for a Japanese user.
TEST_F(EngineTracks, ATrackInTheUsersLanguageGoesBeforeASideFileInAnother)
{
    using V = std::vector<std::string>;
    auto ja = Open("ja_JP.UTF-8", "dub.mkv");
    EXPECT_EQ(Steps(*ja, TrackKind::kSubtitle, 3), (V{"3 en dub.en.srt", "off", "1 eng Styled"}));
    ja.reset();
    auto c = Open("C", "dub.mkv");
    EXPECT_EQ(Steps(*c, TrackKind::kSubtitle, 2), (V{"off", "1 eng Styled"}));
    c.reset();
    auto en = Open("en_US.UTF-8", "dub.mkv");
    EXPECT_EQ(Steps(*en, TrackKind::kSubtitle, 2), (V{"off", "1 eng Styled"}));
}

// A film with an endless line and a file too big beside it plays with the
// side file that is fine.
TEST_F(EngineTracks, SideFilesPastTheCapsArePassedOverAndTheFilmPlays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    std::filesystem::copy_file(TestMedia() + "/side.mpg", folder + "film.mpg");
    std::filesystem::copy_file(TestMedia() + "/side.ja.srt", folder + "film.ja.srt");
    const SubtitleCaps caps;
    const std::string cue = "1\n00:00:00,000 --> 00:00:01,000\n";
    std::ofstream(folder + "film.en.srt", std::ios::binary)
        << cue << std::string(caps.lineBytes + 1, 'x') << "\n";
    std::ofstream(folder + "film.de.srt", std::ios::binary) << cue << "a\n"
                                                            << std::string(caps.textBytes, '\n');
    auto device = Open("C", folder + "film.mpg", "");
    ASSERT_EQ(device->LastError(), "");
    EXPECT_EQ(Steps(*device, TrackKind::kSubtitle, 3),
              (std::vector<std::string>{"off", "1 ja film.ja.srt", "off"}));
}

TEST_F(EngineTracks, SideFilesByNameAndNeverTheIndexFiles)
{
    using V = std::vector<std::string>;
    // side.ja.srt is the only subtitle track of side.mpg: side.idx and
    // side.txt stand beside it too.
    auto device = Open("C", "side.mpg");
    EXPECT_EQ(Steps(*device, TrackKind::kSubtitle, 3), (V{"off", "1 ja side.ja.srt", "off"}));
    // Without a file open there is nothing to switch.
    device->send("close movie", 0);
    EXPECT_EQ(Steps(*device, TrackKind::kSubtitle, 1), (V{"none"}));
}

} // namespace
