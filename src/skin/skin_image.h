#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QImage;

// A 24-bit bottom-up pixel buffer (blue, green, red; no palette): the skin
// sheet, the composing canvas and the text canvas are each one of these.
// Frames are composed by direct byte access; Qt is used only for text and
// for handing the finished panel to the window.
//
// Addressing: row y of a bottom-up image starts at
// pixels + (height - 1 - y) * rowBytes, so TopRowAddress() - y * rowBytes + 3x
// reaches pixel (x, y). A top-down image (negative header height) keeps row y
// at pixels + y * rowBytes. The copy operations treat every destination as
// bottom-up. None of the pixel operations clip: callers clip first.
class SkinImage {
public:
    // Built-in sheets.
    static constexpr int kSkinSheet = 129;
    static constexpr int kTextSheet = 158;
    // The only size the player composes with.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;
    // The part of the canvas that is the control bar.
    static constexpr int kPresentWidth = 407;
    static constexpr int kPresentHeight = 93;

    SkinImage() = default;
    explicit SkinImage(int resourceId) { LoadFromResource(resourceId); }
    explicit SkinImage(const std::string& path) { LoadFromFile(path); }
    virtual ~SkinImage() { Release(); }
    SkinImage(const SkinImage&) = delete;
    SkinImage& operator=(const SkinImage&) = delete;

    // The stride rule: width + 3 with the low two bits cleared.
    static int RowPixelsFor(int width) { return (width + 3) & ~3; }

    // A built-in sheet (129 or 158). True when loaded.
    bool LoadFromResource(int resourceId);
    // A BMP file. Only an uncompressed 24-bit 640 x 400 bitmap (bottom-up or
    // top-down) with its whole pixel block is taken: every pixel operation
    // assumes that size, so anything else loads nothing and returns false.
    // A file larger than kMaxFileBytes, or one that is not a regular file,
    // is not read at all.
    bool LoadFromFile(const std::string& path);
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
    void Release();
    bool Loaded() const { return !pixels_.empty(); }

    // Copies the top-left 407 x 93 pixels into frame (made RGB32 of that
    // size when it is not), ready to be painted on the control bar.
    void Present(QImage& frame) const;
    // Black text with white cells behind it, IPAPGothic at the given pixel
    // height, drawn without smoothing so every pixel is black or white.
    void PrintText(const std::string& text, int height, int x, int y);

    std::uint8_t* TopRowAddress();
    const std::uint8_t* TopRowAddress() const;
    // Address of pixel (x, y).
    std::uint8_t* PixelAddress(int x, int y);

    int Width() const { return width_; }
    int Height() const { return height_; } // negative for top-down
    int RowPixels() const { return rowPixels_; }

    // Copies width pixels of each of rows rows from (x, y) of this image.
    void CopyRegion(std::uint8_t* dst, int dstRowPixels, int x, int y, int width, int rows) const;
    // The same for columns 0..lastColumn, leaving the destination where the
    // source is white (255, 255, 255) ...
    void CopyRegionSkipWhite(std::uint8_t* dst, int dstRowPixels, int x, int y, int lastColumn,
                             int rows) const;
    // ... or black (0, 0, 0).
    void CopyRegionSkipBlack(std::uint8_t* dst, int dstRowPixels, int x, int y, int lastColumn,
                             int rows) const;
    // Moves each destination byte toward the source byte: bias 0 gives the
    // mean, 255 or more the source, -255 or less leaves the destination.
    void FadeRegion(std::uint8_t* dst, int dstRowPixels, int x, int y, int lastColumn, int rows,
                    int bias) const;
    // Where dark text ends on a white row: start is column 0 of the row above
    // the measured one. A column count in 1..635, about two columns left of
    // the rightmost ink. Never reads outside the image.
    int MeasureInkEnd(const std::uint8_t* start) const;

private:
    int RowBytes() const { return rowPixels_ * 3; }
    const std::uint8_t* PixelAt(int x, int y) const;
    // From the start of one source row to the next row down.
    std::ptrdiff_t SourceRowStep() const;

    int width_ = 0;
    int height_ = 0;
    int rowPixels_ = 0;
    std::vector<std::uint8_t> pixels_;
};
