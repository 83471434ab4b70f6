/*
 * Tests SkinImage, which loads 640 x 400 24-bit bitmaps from files or built-in resources and draws
 * onto such canvases by copying regions, copying while skipping white or black, fading, printing
 * text, measuring ink and presenting the top-left corner as a QImage. Encode builds bitmap files
 * byte by byte from a Bmp description, and each test changes one field of a valid default to reach
 * one rule of the loader. The fixture writes those files into a temporary folder. At and Put read
 * and write pixels through PixelAddress in blue, green, red byte order. CanvasAt reaches the
 * bottom-up destination addresses that the drawing calls take, stepping one row of bytes down in
 * memory for each pixel row.
 */
#include "skin/skin_image.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 640 pixels times 3 bytes; already a multiple of 4, so rows need no padding.
constexpr int kRowBytes = 1920;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A pattern with neither pure white nor pure black anywhere.
Rgb Pattern(int x, int y) { return {100 + (x + y) % 50, (x * 7 + y * 3) % 256, (x ^ y) % 256}; }

Rgb At(SkinImage& image, int x, int y)
{
    const std::uint8_t* p = image.PixelAddress(x, y);
    // Pixels lie in memory as blue, green, red.
    return {p[2], p[1], p[0]};
}

void Put(SkinImage& image, int x, int y, Rgb c)
{
    std::uint8_t* p = image.PixelAddress(x, y);
    p[0] = std::uint8_t(c.b);
    p[1] = std::uint8_t(c.g);
    p[2] = std::uint8_t(c.r);
}

// The bottom-up address a compositor uses for pixel (x, y) of a canvas.
std::uint8_t* CanvasAt(SkinImage& canvas, int x, int y)
{
    // Each row down is 1920 bytes lower in memory: pixel (100, 200) is TopRowAddress - 384000 +
    // 300.
    return canvas.TopRowAddress() - y * kRowBytes + 3 * x;
}

// Little-endian, as the bitmap header stores its fields.
void PutU16(std::vector<char>& b, std::size_t at, std::uint32_t v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

void PutU32(std::vector<char>& b, std::size_t at, std::uint32_t v)
{
    PutU16(b, at, v & 0xffff);
    PutU16(b, at + 2, v >> 16);
}

// The defaults describe a valid file: a 14-byte file header and a 40-byte info header make the
// pixel offset 54, followed by 640 x 3 x 400 = 768000 pixel bytes.
struct Bmp {
    std::string signature = "BM";
    std::int32_t width = 640;
    std::int32_t height = 400;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t offBits = 54;
    std::size_t pixelBytes = 640 * 3 * 400;
    // The largest size_t value, which keeps the whole file.
    std::size_t keep = std::size_t(-1); // bytes of the file to write
    bool pattern = false;               // else a constant colour
    Rgb fill{10, 20, 30};
};

std::vector<char> Encode(const Bmp& bmp)
{
    // Zero-filled, so header fields that are not set, such as the reserved bytes, read 0.
    std::vector<char> b(bmp.offBits + bmp.pixelBytes, 0);
    b[0] = bmp.signature[0];
    b[1] = bmp.signature[1];
    // The file size at offset 2, the pixel offset at 10, then the info header: its size, width,
    // height, planes, bits, compression and image size.
    PutU32(b, 2, std::uint32_t(b.size()));
    PutU32(b, 10, bmp.offBits);
    PutU32(b, 14, 40);
    PutU32(b, 18, std::uint32_t(bmp.width));
    PutU32(b, 22, std::uint32_t(bmp.height));
    PutU16(b, 26, bmp.planes);
    PutU16(b, 28, bmp.bitCount);
    PutU32(b, 30, bmp.compression);
    PutU32(b, 34, bmp.sizeImage);
    const int rows = bmp.height < 0 ? -bmp.height : bmp.height;
    for (int fileRow = 0; fileRow < rows; ++fileRow) {
        // A positive height stores the bottom row first (file row 0 is y = 399); a negative one
        // stores rows top-down.
        const int y = bmp.height > 0 ? rows - 1 - fileRow : fileRow;
        // Always 640 columns at 1920 bytes a row, whatever width is declared; the check below
        // stops writing at the end of a shorter buffer.
        for (int x = 0; x < 640; ++x) {
            const std::size_t at = bmp.offBits + std::size_t(fileRow) * kRowBytes + 3 * x;
            if (at + 3 > b.size())
                break;
            const Rgb c = bmp.pattern ? Pattern(x, y) : bmp.fill;
            b[at] = char(c.b);
            b[at + 1] = char(c.g);
            b[at + 2] = char(c.r);
        }
    }
    if (bmp.keep < b.size())
        b.resize(bmp.keep);
    return b;
}

class SkinImageTest : public ::testing::Test {
protected:
    std::string Write(const Bmp& bmp, const std::string& name = "image.bmp")
    {
        std::string path = dir_.path().toStdString() + "/" + name;
        const std::vector<char> bytes = Encode(bmp);
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }

    // ASSERT inside a helper ends only the helper, but it still marks the test as failed.
    void Load(SkinImage& image, const Bmp& bmp) { ASSERT_TRUE(image.LoadFromFile(Write(bmp))); }

    void LoadFilled(SkinImage& image, Rgb fill)
    {
        Bmp bmp;
        bmp.fill = fill;
        Load(image, bmp);
    }

    void LoadPattern(SkinImage& image, bool topDown = false)
    {
        Bmp bmp;
        bmp.pattern = true;
        bmp.height = topDown ? -400 : 400;
        Load(image, bmp);
    }

    QTemporaryDir dir_;
};

TEST(SkinImageStride, WidthPlusThreeWithLowBitsCleared)
{
    const std::array<std::array<int, 2>, 6> cases{
        {{1, 4}, {3, 4}, {4, 4}, {5, 8}, {640, 640}, {641, 644}}};
    for (const auto& c : cases)
        EXPECT_EQ(SkinImage::RowPixelsFor(c[0]), c[1]) << "width " << c[0];
}

TEST_F(SkinImageTest, RejectsAnythingButAWhole640x400TrueColourBitmap)
{
    struct Case {
        const char* name;
        Bmp bmp;
    };
    std::vector<Case> cases;
    // Each case starts from the valid default and changes one thing.
    auto add = [&](const char* name, auto change) {
        Bmp bmp;
        change(bmp);
        cases.push_back({name, bmp});
    };
    add("shorter than 14 bytes", [](Bmp& s) { s.keep = 13; });
    add("not BM", [](Bmp& s) { s.signature = "MB"; });
    add("info header short", [](Bmp& s) { s.keep = 14 + 39; });
    // The pixel bytes grow to 644 x 3 x 400 to match that width, so only the width itself is
    // refused.
    add("width 641", [](Bmp& s) {
        s.width = 641;
        s.pixelBytes = 644 * 3 * 400;
    });
    add("height 399", [](Bmp& s) { s.height = 399; });
    add("32 bits", [](Bmp& s) {
        s.bitCount = 32;
        s.pixelBytes = 640 * 4 * 400;
    });
    add("compressed", [](Bmp& s) { s.compression = 1; });
    add("two planes", [](Bmp& s) { s.planes = 2; });
    // One byte less than the 640 x 3 x 400 pixel block needs.
    add("pixel block one byte short", [](Bmp& s) { s.keep = 54 + 768000 - 1; });
    add("pixel offset past the data", [](Bmp& s) {
        s.offBits = 60;
        // The file ends 6 bytes before the pixel block that starts at offset 60 would.
        s.keep = 60 + 768000 - 6;
    });
    add("declared image size too small", [](Bmp& s) { s.sizeImage = 1000; });

    for (const auto& c : cases) {
        SkinImage image;
        // A good image is loaded first, so the failed load is seen to clear it: not loaded, width
        // 0, no rows.
        LoadFilled(image, {1, 2, 3});
        EXPECT_FALSE(image.LoadFromFile(Write(c.bmp))) << c.name;
        EXPECT_FALSE(image.Loaded()) << c.name;
        EXPECT_EQ(image.Width(), 0) << c.name;
        EXPECT_EQ(image.TopRowAddress(), nullptr) << c.name;
    }
    SkinImage missing(dir_.path().toStdString() + "/none.bmp");
    EXPECT_FALSE(missing.Loaded());
}

TEST_F(SkinImageTest, LoadsBottomUpAndTopDownPixelsWhereTheyBelong)
{
    for (const int height : {400, -400}) {
        Bmp bmp;
        bmp.pattern = true;
        bmp.height = height;
        // The existing comment holds: a size of 0 counts as the full 1920 x 400.
        bmp.sizeImage = 0; // taken as 1920 x 400
        SkinImage image(Write(bmp));
        ASSERT_TRUE(image.Loaded()) << height;
        EXPECT_EQ(image.Width(), 640);
        // The height keeps its sign, -400 for a top-down file.
        EXPECT_EQ(image.Height(), height);
        EXPECT_EQ(image.RowPixels(), 640);
        // The pixel at (0, 0) sits at the address of the top row in both row orders.
        EXPECT_EQ(image.TopRowAddress(), image.PixelAddress(0, 0));
        for (const auto& xy :
             {std::array<int, 2>{0, 0}, {639, 0}, {0, 399}, {639, 399}, {123, 45}, {406, 92}})
            EXPECT_EQ(At(image, xy[0], xy[1]), Pattern(xy[0], xy[1]))
                << height << " at " << xy[0] << "," << xy[1];
    }
}

TEST_F(SkinImageTest, KeyedCopiesSkipOnlyTheirKeyAndTakeTheLastColumnIndex)
{
    SkinImage source;
    LoadFilled(source, {10, 20, 30});
    // White, almost white, black, almost black: only the exact key may be skipped.
    const std::array<Rgb, 4> row{{{255, 255, 255}, {255, 255, 254}, {0, 0, 0}, {0, 0, 1}}};
    for (int x = 0; x < 4; ++x)
        Put(source, x, 5, row[x]);

    enum Op { Plain, SkipWhite, SkipBlack };
    struct Case {
        Op op;
        std::array<bool, 4> copied;
    };
    const Case cases[] = {{Plain, {true, true, true, true}},
                          {SkipWhite, {false, true, true, true}},
                          {SkipBlack, {true, true, false, true}}};
    const Rgb canvasColour{50, 60, 70};
    for (const auto& c : cases) {
        SkinImage canvas;
        LoadFilled(canvas, canvasColour);
        std::uint8_t* dst = CanvasAt(canvas, 100, 200);
        // CopyRegion takes a count of 4 columns, while the keyed copies take the last column
        // index, so 3 reaches column 3; in every case column 104 stays untouched.
        if (c.op == Plain)
            source.CopyRegion(dst, 640, 0, 5, 4, 1);
        else if (c.op == SkipWhite)
            source.CopyRegionSkipWhite(dst, 640, 0, 5, 3, 1);
        else
            source.CopyRegionSkipBlack(dst, 640, 0, 5, 3, 1);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(canvas, 100 + x, 200), c.copied[x] ? row[x] : canvasColour)
                << "op " << c.op << " column " << x;
        EXPECT_EQ(At(canvas, 104, 200), canvasColour) << "op " << c.op;
    }
}

TEST_F(SkinImageTest, FadeMovesTowardTheSourceByBias)
{
    struct Case {
        int s, d, bias, expected;
    };
    // The expected values fit (s + d + bias) / 2 when the source is brighter and (s + d - bias) /
    // 2 when it is darker, truncated and held between d and s. For example, 201, 100 and bias 25
    // give 326 / 2 = 163, and bias 1000 stops at 200.
    const Case cases[] = {
        {200, 100, 0, 150},    {200, 100, 255, 200},  {200, 100, -255, 100}, {100, 200, 0, 150},
        {100, 200, 255, 100},  {100, 200, -255, 200}, {201, 100, 0, 150},    {201, 100, 25, 163},
        {201, 100, 50, 175},   {100, 201, 0, 150},    {100, 201, 25, 138},   {100, 201, 50, 125},
        {200, 100, 1000, 200}, {200, 100, -100, 100}, {90, 90, 200, 90},
    };
    SkinImage source;
    LoadFilled(source, {0, 0, 0});
    SkinImage canvas;
    LoadFilled(canvas, {0, 0, 0});
    for (const auto& c : cases) {
        // Channels apart: red follows the case, green and blue stay equal.
        for (int x = 5; x < 7; ++x)
            Put(source, x, 7, {c.s, 33, 0});
        for (int x = 10; x < 13; ++x)
            Put(canvas, x, 20, {c.d, 33, 0});
        source.FadeRegion(CanvasAt(canvas, 10, 20), 640, 5, 7, 1, 1, c.bias);
        const Rgb expected{c.expected, 33, 0};
        EXPECT_EQ(At(canvas, 10, 20), expected) << c.s << " " << c.d << " " << c.bias;
        EXPECT_EQ(At(canvas, 11, 20), expected) << c.s << " " << c.d << " " << c.bias;
        EXPECT_EQ(At(canvas, 12, 20), (Rgb{c.d, 33, 0})) << "right of the region";
    }
}

TEST_F(SkinImageTest, RegionsOfManyRowsLandInABottomUpDestination)
{
    // Bias 255 makes the fade a copy, and the pattern holds neither key.
    enum Op { Plain, SkipWhite, SkipBlack, Fade };
    const Rgb canvasColour{50, 60, 70};
    // Plain takes the count w, while the keyed copies and the fade take w - 1 as the last column
    // index; the height is a count for all four.
    const int sx = 30, sy = 40, dx = 200, dy = 100, w = 17, h = 9;
    for (const bool topDown : {false, true}) {
        SkinImage source;
        LoadPattern(source, topDown);
        for (const Op op : {Plain, SkipWhite, SkipBlack, Fade}) {
            SkinImage canvas;
            LoadFilled(canvas, canvasColour);
            std::uint8_t* dst = CanvasAt(canvas, dx, dy);
            switch (op) {
            case Plain: source.CopyRegion(dst, 640, sx, sy, w, h); break;
            case SkipWhite: source.CopyRegionSkipWhite(dst, 640, sx, sy, w - 1, h); break;
            case SkipBlack: source.CopyRegionSkipBlack(dst, 640, sx, sy, w - 1, h); break;
            case Fade: source.FadeRegion(dst, 640, sx, sy, w - 1, h, 255); break;
            }
            // The loop runs one row and one column past the region to check that nothing spills
            // over.
            for (int j = 0; j <= h; ++j)
                for (int i = 0; i <= w; ++i) {
                    const Rgb want = (i < w && j < h) ? Pattern(sx + i, sy + j) : canvasColour;
                    ASSERT_EQ(At(canvas, dx + i, dy + j), want)
                        << "top-down " << topDown << " op " << op << " at " << i << "," << j;
                }
            // Nor into the row above the region.
            EXPECT_EQ(At(canvas, dx, dy - 1), canvasColour);
        }
    }
}

TEST_F(SkinImageTest, MeasureInkEndFindsTheRightmostInkRun)
{
    struct Case {
        const char* name;
        int first, last; // ink columns of the measured row; first > last: none
        int expected;
    };
    // The scan reads column j with the counter at j, and stops after the
    // change that ends the rightmost run, two columns past its left end.
    const Case cases[] = {
        {"all white", 1, 0, 1},          {"one dot", 300, 300, 298},
        {"a run", 100, 300, 98},         {"at the right edge", 639, 639, 635},
        {"near the left edge", 3, 3, 1}, {"run to the left edge", 0, 20, 1},
    };
    const int row = 50;
    for (const auto& c : cases) {
        SkinImage canvas;
        LoadFilled(canvas, {255, 255, 255});
        for (int x = c.first; x <= c.last; ++x)
            Put(canvas, x, row, {0, 0, 0});
        // The pointer given is the canvas address of row 49, one row above the inked row.
        EXPECT_EQ(canvas.MeasureInkEnd(CanvasAt(canvas, 0, row - 1)), c.expected) << c.name;
    }
}

TEST_F(SkinImageTest, MeasureInkEndStaysInsideTheImage)
{
    SkinImage canvas;
    LoadFilled(canvas, {255, 255, 255});
    // The bottom row of a bottom-up image is the lowest memory: the scan
    // runs off the front after two reads and ends there.
    EXPECT_EQ(canvas.MeasureInkEnd(canvas.PixelAddress(1, 399)), 635);
    EXPECT_EQ(canvas.MeasureInkEnd(canvas.PixelAddress(0, 399)), 635);
    SkinImage other;
    LoadFilled(other, {255, 255, 255});
    // Another image's rows and a null pointer both give 1.
    EXPECT_EQ(canvas.MeasureInkEnd(other.TopRowAddress()), 1);
    EXPECT_EQ(canvas.MeasureInkEnd(nullptr), 1);
}

TEST_F(SkinImageTest, PrintTextPaintsOnlyItsCellInBlackAndWhite)
{
    const Rgb grey{128, 128, 128};
    SkinImage canvas;
    LoadFilled(canvas, grey);
    const std::string text = "Quenby 再生 0:12";
    const int height = 12, x = 10, y = 30;
    canvas.PrintText(text, height, x, y);

    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(height);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    // Latin letters may stand a column further apart than the font puts
    // them: the cell is at least the font's width and at most a column more
    // per character.
    const int w = metrics.horizontalAdvance(QString::fromStdString(text));
    // Adds one column per byte of the text, which is at least one per character.
    const int wMost = w + int(text.size());
    const int h = metrics.ascent() + metrics.descent();
    ASSERT_GT(w, 0);

    int black = 0;
    for (int py = 0; py < 400; ++py)
        for (int px = 0; px < 640; ++px) {
            const Rgb c = At(canvas, px, py);
            // The rows of the cell run from y to y + ascent + descent.
            const bool rows = py >= y && py < y + h;
            if (!rows || px < x || px >= x + wMost) {
                ASSERT_EQ(c, grey) << "outside the cell at " << px << "," << py;
                continue;
            }
            // Between the font's width and the widest cell, untouched grey is allowed.
            if (px >= x + w && c == grey)
                continue; // past this cell's end
            ASSERT_TRUE(c == (Rgb{0, 0, 0}) || c == (Rgb{255, 255, 255}))
                << c << " at " << px << "," << py;
            black += c.r == 0;
        }
    // More than 20 black pixels shows that the text was drawn.
    EXPECT_GT(black, 20);
}

// A title far longer than the canvas (a path of a megabyte) prints exactly
// what its visible beginning prints, Latin and Japanese, from any start.
TEST_F(SkinImageTest, ATitleLongerThanTheCanvasPrintsWhatItsVisibleStartPrints)
{
    for (const std::string& unit : {std::string("Ab/rn "), std::string("再生テスト")}) {
        for (const int x : {0, 300, -50}) {
            SCOPED_TRACE(unit + " at " + std::to_string(x));
            std::string visible;
            // At least 400 bytes of the unit, repeated.
            while (visible.size() < 400)
                visible += unit;
            std::string huge;
            // Reserved so the 1 MiB string is built without growing again and again.
            huge.reserve((1 << 20) + unit.size());
            while (huge.size() < (1 << 20))
                huge += unit;
            SkinImage shortLine;
            LoadFilled(shortLine, {255, 255, 255});
            shortLine.PrintText(visible, 12, x, 20);
            SkinImage longLine;
            LoadFilled(longLine, {255, 255, 255});
            longLine.PrintText(huge, 12, x, 20);
            int differing = 0;
            for (int py = 0; py < 400; ++py)
                for (int px = 0; px < 640; ++px)
                    differing += !(At(shortLine, px, py) == At(longLine, px, py));
            // Every pixel must match, at each start and for both scripts.
            EXPECT_EQ(differing, 0);
        }
    }
}

// Runs of inked columns in rows top..top+rows-1 between x0 and x1.
int InkRuns(SkinImage& canvas, int x0, int x1, int top, int rows)
{
    int runs = 0;
    bool previous = false;
    // A column counts as inked when any of its rows has red at 0, and each change from no ink to
    // ink starts a run: columns off, on, on, off, on make 2 runs.
    for (int x = x0; x < x1; ++x) {
        bool ink = false;
        for (int y = top; y < top + rows; ++y)
            ink = ink || At(canvas, x, y).r == 0;
        runs += ink && !previous;
        previous = ink;
    }
    return runs;
}

TEST_F(SkinImageTest, SmallLatinLettersStandApartAndJapaneseKeepsTheFontsSpacing)
{
    for (const int height : {10, 12}) {
        SCOPED_TRACE(height);
        for (const auto& [word, letters] :
             {std::pair<const char*, int>{"Three", 5}, {"Echo", 4}, {"rnm", 3}, {"wave", 4}}) {
            SkinImage canvas;
            LoadFilled(canvas, {255, 255, 255});
            canvas.PrintText(word, height, 0, 0);
            // One run per letter, so letters that fonts may draw touching, such as rn, must stand
            // apart.
            EXPECT_EQ(InkRuns(canvas, 0, 200, 0, height + 4), letters) << word;
        }

        // Japanese comes out exactly as the font draws the whole line.
        const QString japanese = QStringLiteral("再生できません　テスト");
        SkinImage canvas;
        LoadFilled(canvas, {255, 255, 255});
        canvas.PrintText(japanese.toStdString(), height, 0, 0);
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(height);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        const QFontMetrics metrics(font);
        // A reference drawing of the whole line, with the same font settings as PrintText, in
        // 8-bit grey.
        QImage whole(metrics.horizontalAdvance(japanese), metrics.ascent() + metrics.descent(),
                     QImage::Format_Grayscale8);
        whole.fill(Qt::white);
        QPainter painter(&whole);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), japanese);
        painter.end();
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += (qGray(whole.pixel(x, y)) < 128) != (At(canvas, x, y).r == 0);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SkinImageTest, PrintTextNearTheEdgesStaysOnTheImage)
{
    const Rgb grey{128, 128, 128};
    for (const bool topDown : {false, true}) {
        Bmp bmp;
        bmp.fill = grey;
        bmp.height = topDown ? -400 : 400;
        SkinImage canvas;
        Load(canvas, bmp);
        const std::string longText(300, 'W');
        // Cells past the right and bottom edge, before the top left, and far outside must all
        // leave every other pixel unchanged.
        canvas.PrintText(longText, 12, 639, 395);
        canvas.PrintText(longText, 12, -700, -5);
        canvas.PrintText(longText, 12, 5000, 5000);
        // The cell clipped at the corner: white or black there now.
        const Rgb corner = At(canvas, 639, 395);
        EXPECT_TRUE(corner == (Rgb{0, 0, 0}) || corner == (Rgb{255, 255, 255}));
        // The text starts at column 639, so the column to its left stays grey.
        EXPECT_EQ(At(canvas, 638, 395), grey);
    }
    SkinImage empty;
    // Printing on an image that was never loaded must leave it unloaded.
    empty.PrintText("x", 12, 0, 0);
    EXPECT_FALSE(empty.Loaded());
}

TEST_F(SkinImageTest, PresentCopiesTheControlBarExactly)
{
    SkinImage canvas;
    LoadPattern(canvas);
    // The frame arrives as RGB888 in the bar's size; Present hands back RGB32 of the same size.
    QImage frame(407, 93, QImage::Format_RGB888);
    canvas.Present(frame);
    ASSERT_EQ(frame.size(), QSize(407, 93));
    ASSERT_EQ(frame.format(), QImage::Format_RGB32);
    for (int y = 0; y < 93; ++y)
        for (int x = 0; x < 407; ++x) {
            const QColor c = frame.pixelColor(x, y);
            ASSERT_EQ((Rgb{c.red(), c.green(), c.blue()}), Pattern(x, y)) << x << "," << y;
        }

    // A second frame reuses the buffer and follows the canvas.
    Put(canvas, 406, 92, {1, 2, 3});
    canvas.Present(frame);
    EXPECT_EQ(frame.pixelColor(406, 92), QColor(1, 2, 3));

    SkinImage empty;
    QImage untouched;
    // An unloaded image leaves the frame null.
    empty.Present(untouched);
    EXPECT_TRUE(untouched.isNull());
}

TEST(SkinImageResource, BuiltInSheetsLoad)
{
    // Id 7 loads nothing.
    SkinImage bad(7);
    EXPECT_FALSE(bad.Loaded());
    if (!QFile::exists(QStringLiteral(":/bitmaps/129.bmp")))
        GTEST_SKIP() << "the built-in sheets are not compiled in yet";
    for (const int id : {SkinImage::kSkinSheet, SkinImage::kTextSheet}) {
        SkinImage sheet;
        EXPECT_TRUE(sheet.LoadFromResource(id)) << id;
        EXPECT_EQ(sheet.Width(), 640) << id;
        // Either row order is accepted; only the size counts.
        EXPECT_EQ(sheet.Height() < 0 ? -sheet.Height() : sheet.Height(), 400) << id;
    }
}

} // namespace
