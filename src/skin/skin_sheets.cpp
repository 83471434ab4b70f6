/*
 * Holds the source skin, the canvas and the text sheet, and composes frames by copying rectangles
 * of one of them onto the canvas. Every drawing wrapper goes through Put, which clips the
 * rectangle against both the canvas and its source image before handing a canvas address from
 * Destination to the matching SkinImage copy. Nothing is drawn until both images are loaded.
 */
#include "skin/skin_sheets.h"

#include "platform/log.h"
#include "skin/background_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

void SkinSheets::Load(const std::string& programFolder, const std::string& backgroundFile)
{
    ++generation_;
    LoadBackground(programFolder, backgroundFile);
    canvas_.LoadFromResource(SkinImage::kSkinSheet);
    text_.LoadFromResource(SkinImage::kTextSheet);
}

void SkinSheets::LoadBackground(const std::string& programFolder, const std::string& backgroundFile)
{
    ++generation_;
    // A file that is missing, or is not a 640 x 400 24-bit bitmap, is not
    // used: the built-in sheet takes its place.
    const bool named = !backgroundFile.empty() && backgroundFile != kBuiltInBackground;
    const std::string path = BackgroundPath(programFolder, backgroundFile);
    // Only a named file is read; an empty name or the built-in name goes straight to the built-in
    // sheet and logs no warning.
    fromFile_ = named && source_.LoadFromFile(path);
    if (!fromFile_)
        source_.LoadFromResource(SkinImage::kSkinSheet);
    // The stat only explains the failure. A file that passes every check here still failed
    // LoadFromFile on its header or size, so the default reason stands.
    if (named && !fromFile_) {
        // Why, without opening it again: a stat never blocks.
        struct stat info {};
        const char* reason = "not a 640 x 400 24-bit bitmap";
        if (::stat(path.c_str(), &info) != 0)
            reason = std::strerror(errno);
        else if (!S_ISREG(info.st_mode))
            reason = "not a regular file";
        else if (static_cast<unsigned long long>(info.st_size) > SkinImage::kMaxFileBytes)
            reason = "too large for a 640 x 400 bitmap";
        qCWarning(lcSkin, "background %s not used: %s", path.c_str(), reason);
    }
}

void SkinSheets::Release()
{
    canvas_.Release();
    source_.Release();
    text_.Release();
}

SkinImage* SkinSheets::Image(int index)
{
    switch (index) {
    case kCanvas: return &canvas_;
    case kSource: return &source_;
    case kText: return &text_;
    default: return nullptr;
    }
}

std::uint8_t* SkinSheets::Destination(int x, int y)
{
    // Bottom-up addressing on the canvas: each row down is kStride * 3 = 1920 bytes lower, so
    // pixel (10, 2) lies 3840 bytes below the top row, plus 30.
    return canvas_.TopRowAddress() - std::ptrdiff_t(y) * kStride * 3 + std::ptrdiff_t(x) * 3;
}

void SkinSheets::Put(Copy copy, int image, int dx, int dy, int sx, int sy, int width, int height,
                     int bias)
{
    // The image may be the canvas itself (kCanvas), so one region of the canvas can be copied onto
    // another.
    SkinImage* source = Image(image);
    if (!source || !source->Loaded() || !canvas_.Loaded())
        return;
    // Clip the destination to the canvas, moving the source along.
    if (dx < 0) {
        // For example, dx -10, width 50 and sx 100 become dx 0, width 40 and sx 110, so the pixel
        // landing at column 0 is the one that would have landed there unclipped.
        sx -= dx;
        width += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        height += dy;
        dy = 0;
    }
    if (dx >= SkinImage::kWidth || dy >= SkinImage::kHeight)
        return;
    if (dx + width > SkinImage::kWidth)
        width = SkinImage::kWidth - dx;
    if (dy + height > SkinImage::kHeight)
        height = SkinImage::kHeight - dy;
    // The source must lie inside its image too: a rectangle reaching past it
    // (a skin coordinate gone wrong) is cut, never read beyond.
    if (sx < 0 || sy < 0)
        return;
    // The source is taken to be 640 x 400, the only size LoadFromFile accepts.
    if (sx + width > SkinImage::kWidth)
        width = SkinImage::kWidth - sx;
    if (sy + height > SkinImage::kHeight)
        height = SkinImage::kHeight - sy;
    if (width <= 0 || height <= 0)
        return;

    std::uint8_t* dst = Destination(dx, dy);
    switch (copy) {
    case Copy::Plain: source->CopyRegion(dst, kStride, sx, sy, width, height); break;
    case Copy::SkipWhite:
        // These three take the last column rather than a width, hence width - 1; width is at least
        // 1 here.
        source->CopyRegionSkipWhite(dst, kStride, sx, sy, width - 1, height);
        break;
    case Copy::SkipBlack:
        source->CopyRegionSkipBlack(dst, kStride, sx, sy, width - 1, height);
        break;
    case Copy::Fade: source->FadeRegion(dst, kStride, sx, sy, width - 1, height, bias); break;
    }
}

void SkinSheets::PutRegion(int image, int dx, int dy, int sx, int sy, int width, int height)
{
    Put(Copy::Plain, image, dx, dy, sx, sy, width, height, 0);
}

void SkinSheets::PutRegionSkipWhite(int image, int dx, int dy, int sx, int sy, int width,
                                    int height)
{
    Put(Copy::SkipWhite, image, dx, dy, sx, sy, width, height, 0);
}

void SkinSheets::PutRegionSkipBlack(int image, int dx, int dy, int sx, int sy, int width,
                                    int height)
{
    Put(Copy::SkipBlack, image, dx, dy, sx, sy, width, height, 0);
}

void SkinSheets::FadeInRegion(int image, int dx, int dy, int sx, int sy, int width, int height,
                              int bias)
{
    Put(Copy::Fade, image, dx, dy, sx, sy, width, height, bias);
}
