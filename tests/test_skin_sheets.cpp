/*
 * Checks how SkinSheets loads its three 640 by 400 sheets and draws from them. It covers the
 * built-in sheets, the rule for when a background bitmap is accepted and the fallback when it is
 * not, clipping of the region wrappers at the canvas edges, lit looks, and title text. The fixture
 * writes background files under "bg/" in a temporary folder. Pixel reads sheet bytes through
 * PixelAddress.
 */
#include "skin/skin_image.h"
#include "skin/skin_sheets.h"
#include "skin/title_text.h"
#include "support/bitmap_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh temporary folder and fresh sheets, so nothing loaded in one test is seen
// by another.
struct SkinSheetsTest : ::testing::Test {
    QTemporaryDir folder;
    SkinSheets sheets;

    // The trailing slash lets "bg/" and file names be appended directly.
    std::string Folder() const { return folder.path().toStdString() + "/"; }
    void WriteBackground(const std::string& name, const std::vector<char>& bytes)
    {
        // mkpath also succeeds when the folder already exists, so one test can write several
        // backgrounds.
        QDir().mkpath(folder.path() + "/bg");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the sheets read it.
        std::ofstream(Folder() + "bg/" + name, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
    // Pixel (x, y) of an image as blue, green, red.
    static std::vector<int> Pixel(SkinImage& image, int x, int y)
    {
        const std::uint8_t* p = image.PixelAddress(x, y);
        return {p[0], p[1], p[2]};
    }
};

TEST_F(SkinSheetsTest, TheBuiltInSheetsAreThePlayersOwnSize)
{
    // An empty name means no background file, so only the built-in sheets are loaded.
    sheets.Load(Folder(), "");
    ASSERT_TRUE(sheets.Loaded());
    for (SkinImage* image : {&sheets.Canvas(), &sheets.Source(), &sheets.Text()}) {
        EXPECT_EQ(image->Width(), 640);
        EXPECT_EQ(image->Height(), 400);
    }
    EXPECT_FALSE(sheets.FromBackgroundFile());
    // The text canvas is white paper where titles are printed.
    for (int y : {0, 19, 50, 99})
        for (int x : {0, 320, 639})
            EXPECT_EQ(Pixel(sheets.Text(), x, y), (std::vector<int>{255, 255, 255}));
}

TEST_F(SkinSheetsTest, OnlyAWhole640By400TwentyFourBitBackgroundIsUsed)
{
    WriteBackground("good.bmp", Bitmap(640, 400, 24, 1, 2, 3));
    sheets.Load(Folder(), "good.bmp");
    EXPECT_TRUE(sheets.FromBackgroundFile());
    // The last three Bitmap arguments come back in Pixel's blue, green, red order.
    EXPECT_EQ(Pixel(sheets.Source(), 10, 10), (std::vector<int>{1, 2, 3}));

    std::vector<char> truncated = Bitmap(640, 400, 24, 1, 2, 3);
    // The start of the file stays intact while the rest of the pixel data is cut off.
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::vector<char> bytes;
    } bad[] = {
        {"small.bmp", Bitmap(320, 200, 24, 1, 2, 3)},
        {"deep.bmp", Bitmap(640, 400, 32, 1, 2, 3)},
        {"short.bmp", truncated},
        {"text.bmp", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : bad) {
        WriteBackground(c.name, c.bytes);
        // These sheets already hold the good background, so every bad file must also drop it
        // rather than keep it.
        sheets.LoadBackground(Folder(), c.name);
        EXPECT_FALSE(sheets.FromBackgroundFile()) << c.name;
        ASSERT_TRUE(sheets.Source().Loaded()) << c.name; // the built-in sheet instead
        EXPECT_NE(Pixel(sheets.Source(), 10, 10), (std::vector<int>{1, 2, 3}));
    }
    sheets.LoadBackground(Folder(), "missing.bmp");
    EXPECT_FALSE(sheets.FromBackgroundFile());
    EXPECT_TRUE(sheets.Source().Loaded());
}

TEST_F(SkinSheetsTest, WrappersClipToTheCanvas)
{
    WriteBackground("red.bmp", Bitmap(640, 400, 24, 0, 0, 200));
    sheets.Load(Folder(), "red.bmp");
    ASSERT_TRUE(sheets.Loaded());
    SkinImage& canvas = sheets.Canvas();
    const std::vector<int> red{0, 0, 200};

    // Reaching past the left and top edges: only the part on the canvas.
    sheets.PutRegion(SkinSheets::kSource, -5, -3, 100, 100, 10, 6);
    EXPECT_EQ(Pixel(canvas, 0, 0), red);
    EXPECT_EQ(Pixel(canvas, 4, 2), red);
    EXPECT_NE(Pixel(canvas, 5, 2), red);
    EXPECT_NE(Pixel(canvas, 4, 3), red);

    // Past the right and bottom edges: cut there, nothing written beyond.
    sheets.PutRegionSkipWhite(SkinSheets::kSource, 636, 397, 0, 0, 20, 20);
    EXPECT_EQ(Pixel(canvas, 639, 399), red);
    EXPECT_EQ(Pixel(canvas, 636, 397), red);
    EXPECT_NE(Pixel(canvas, 635, 397), red);

    // Entirely outside: nothing at all, and no crash.
    const std::vector<int> corner = Pixel(canvas, 639, 0);
    // Each start leaves the whole 20 by 20 region off the canvas. For example, x = -30 ends at
    // column -11.
    for (auto [x, y] : {std::pair{640, 0}, {700, 10}, {-30, 0}, {0, 400}, {0, -30}})
        sheets.FadeInRegion(SkinSheets::kSource, x, y, 0, 0, 20, 20, 255);
    EXPECT_EQ(Pixel(canvas, 639, 0), corner);
}

TEST_F(SkinSheetsTest, LitLooksComeFromAHundredRowsBelow)
{
    sheets.Load(Folder(), "");
    ASSERT_TRUE(sheets.Loaded());
    // The area spans columns 236 to 273 and rows 45 to 69, so the checks cover both corners and
    // one inside point.
    sheets.PutLit(236, 45, 38, 25);
    for (auto [x, y] : {std::pair{236, 45}, {273, 69}, {250, 60}})
        EXPECT_EQ(Pixel(sheets.Canvas(), x, y), Pixel(sheets.Source(), x, y + 100));
}

TEST_F(SkinSheetsTest, TitleLinesArePrintedAndMeasured)
{
    sheets.Load(Folder(), "");
    ASSERT_TRUE(sheets.Loaded());
    PlayerState state;
    RenderTitleText(sheets.Text(), state, " short |", " a much longer second line of text |");
    EXPECT_GT(state.bar.titleTextWidths[0], 10);
    EXPECT_GT(state.bar.titleTextWidths[1], state.bar.titleTextWidths[0] * 2);
    // A new title erases the old one first.
    const int longWidth = state.bar.titleTextWidths[1];
    RenderTitleText(sheets.Text(), state, " x |", " x |");
    // Widths are measured again on each print, so the short title's width replaces the long one's.
    EXPECT_LT(state.bar.titleTextWidths[1], longWidth / 3);
    // Ink only on the text rows; the clean strip above them stays white.
    for (int x = 0; x < 640; x += 7)
        EXPECT_EQ(Pixel(sheets.Text(), x, 5), (std::vector<int>{255, 255, 255}));
}

} // namespace
