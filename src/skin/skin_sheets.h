#pragma once

#include "skin/bar_layout.h"

#include "skin/skin_image.h"

#include <cstdint>
#include <string>

// The three images of the control bar: the source skin every piece is copied
// from (a background file of the bg folder, or the built-in sheet), the canvas
// the frame is composed on (the built-in sheet; rows below the panel serve as
// scratch strips) and the white text canvas titles are printed on.
class SkinSheets {
public:
    // Image indices of the drawing wrappers.
    static constexpr int kCanvas = -1;
    static constexpr int kSource = 0;
    static constexpr int kText = 1;
    static constexpr int kStride = SkinImage::kWidth; // canvas row stride in pixels

    // Builds all three. backgroundFile names a file in programFolder's "bg"
    // folder; when it cannot be used the built-in sheet is the source.
    void Load(const std::string& programFolder, const std::string& backgroundFile);
    // Replaces the source skin only.
    void LoadBackground(const std::string& programFolder, const std::string& backgroundFile);
    void Release();
    bool Loaded() const { return canvas_.Loaded() && source_.Loaded() && text_.Loaded(); }
    // True when the source skin came from a background file.
    bool FromBackgroundFile() const { return fromFile_; }

    SkinImage& Canvas() { return canvas_; }
    SkinImage& Source()
    {
        ++generation_;
        return source_;
    }
    SkinImage& Text()
    {
        ++generation_;
        return text_;
    }
    // The text sheet to read: reading it changes nothing on the bar.
    const SkinImage& TextToRead() const { return text_; }
    SkinImage* Image(int index);
    // Counts the times the source or the text sheet may have changed.
    unsigned long long Generation() const { return generation_; }

    // The clipped drawing wrappers: copy a rectangle of the image at index
    // onto the canvas. Rectangles are clipped to the 640 x 400 canvas; one
    // entirely outside draws nothing.
    void PutRegion(int image, int dx, int dy, int sx, int sy, int width, int height);
    void PutRegionSkipWhite(int image, int dx, int dy, int sx, int sy, int width, int height);
    void PutRegionSkipBlack(int image, int dx, int dy, int sx, int sy, int width, int height);
    void FadeInRegion(int image, int dx, int dy, int sx, int sy, int width, int height, int bias);
    // Lights a control: its rectangle from the source skin 100 rows lower.
    void PutLit(int x, int y, int width, int height)
    {
        PutRegion(kSource, x, y, x, y + bar::kLitRows, width, height);
    }
    void PutLit(const bar::Rect& r) { PutLit(r.x, r.y, r.width, r.height); }

private:
    enum class Copy { Plain, SkipWhite, SkipBlack, Fade };
    void Put(Copy copy, int image, int dx, int dy, int sx, int sy, int width, int height, int bias);
    std::uint8_t* Destination(int x, int y);

    SkinImage canvas_;
    SkinImage source_;
    SkinImage text_;
    bool fromFile_ = false;
    unsigned long long generation_ = 0;
};
