// The background bitmap loader. A loaded image is the one size every pixel
// operation assumes, and its pixels can all be read. Input: three bytes of
// zero filler to append (so a small input can still be a whole bitmap), then
// the head of the file.
#include "fuzz_support.h"
#include "skin/skin_image.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::size_t filler = (data[0] | data[1] << 8 | data[2] << 16) % (1u << 20);
    std::string file(reinterpret_cast<const char*>(data + 3), size - 3);
    file.append(filler, '\0');
    const std::string path = ScratchFolder() + "background.bmp";
    WriteScratchFile(path, file);

    SkinImage image;
    if (!image.LoadFromFile(path))
        return 0;
    FUZZ_CHECK(image.Width() == SkinImage::kWidth);
    FUZZ_CHECK(image.Height() == SkinImage::kHeight || image.Height() == -SkinImage::kHeight);
    unsigned sum = 0;
    for (int y = 0; y < SkinImage::kHeight; ++y) {
        const std::uint8_t* row = image.PixelAddress(0, y);
        for (int x = 0; x < SkinImage::kWidth * 3; ++x)
            sum += row[x];
    }
    QImage frame;
    image.Present(frame);
    FUZZ_CHECK(frame.width() == SkinImage::kPresentWidth
               && frame.height() == SkinImage::kPresentHeight);
    [[maybe_unused]] static volatile unsigned sink;
    sink = sum;
    return 0;
}
