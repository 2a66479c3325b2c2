// The page-file reader on any bytes, into a portrait and a landscape page: it never crashes,
// allocates no more than the bytes can back, leaves the ink layer untouched when it refuses a
// file, and otherwise changes only the top-left block the file's picture covers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "canvas/CInkCanvas.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"
#include "store/CPageFile.h"
#include "tests/canvas/RecordingPrompt.h"

namespace {

constexpr Pixel kBefore = ToPixel(RGB(9, 9, 9));

std::int32_t Long(const std::uint8_t* p) {
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

void ReadInto(std::span<const unsigned char> bytes, int width, int height) {
    RecordingPrompt prompt;
    CInkCanvas canvas(width, height, prompt);
    Surface& ink = *canvas.GetInkDC()->GetSurface();
    std::fill(ink.data(), ink.data() + std::size_t(width) * height, kBefore);
    BITMAP info;
    canvas.GetInkBitmapInfo(&info);

    CPageFile::MemorySource source(bytes);
    const CPageFile::Result result = CPageFile::ReadPageFile(source, canvas.GetInkDC(), info);

    // The block the picture may cover; nothing when the file was refused.
    int right = 0, bottom = 0;
    if (result == CPageFile::Result::loaded || result == CPageFile::Result::cropped) {
        if (bytes.size() < CPageFile::kHeaderSize) std::abort();
        const int rows = Long(bytes.data() + 6), columns = Long(bytes.data() + 10);
        const bool turned =
            (rows > columns && width > height) || (rows < columns && width < height);
        const int pictureWidth = turned ? rows : columns;
        const int pictureHeight = turned ? columns : rows;
        const bool cropped = pictureWidth > width || pictureHeight > height;
        if (cropped != (result == CPageFile::Result::cropped)) std::abort();
        right = std::min(pictureWidth, width);
        bottom = std::min(pictureHeight, height);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x >= right || y >= bottom) && ink.at(x, y) != kBefore) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    ReadInto(bytes, 24, 32);
    ReadInto(bytes, 32, 24);
    return 0;
}
