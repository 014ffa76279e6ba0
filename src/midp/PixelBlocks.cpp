// Blocks of ARGB ints and image pixels: range checks, drawRGB, getRGB, createRGBImage.
#include "PixelBlocks.h"

#include <algorithm>

#include "PixelSpans.h"

namespace vt {

// Example: length 10, offset 2, scanlength -3, w 2, h 2 gives lastRow -3 and lo -1, so the result
// is false because the second row would start before the array.
bool rgbBlockInRange(int64_t length, int32_t offset, int32_t scanlength, int32_t w, int32_t h) {
    if (w < 1 || h < 1) return true;
    // The index is linear in i and j, so its extremes are at the block's corners.
    const int64_t lastRow = int64_t{h - 1} * scanlength;
    const int64_t lo = int64_t{offset} + std::min<int64_t>(0, lastRow);
    const int64_t hi = int64_t{offset} + std::max<int64_t>(0, lastRow) + (w - 1);
    return lo >= 0 && hi < length;
}

void drawRgb(const PixelTarget& t, const GfxState& s, const uint32_t* rgb, int32_t offset, int32_t scanlength,
             int32_t x, int32_t y, int32_t w, int32_t h, bool processAlpha) {
    if (w < 1 || h < 1) return;
    // The block's origin in target coordinates; the drawn rectangle is the block cut by both the
    // target and the clip, in 64 bits so that translation cannot overflow.
    const int64_t X = int64_t{x} + s.tx, Y = int64_t{y} + s.ty;
    const int64_t x0 = std::max<int64_t>({0, s.cx, X});
    const int64_t x1 = std::min<int64_t>({t.width, int64_t{s.cx} + s.cw, X + w});
    const int64_t y0 = std::max<int64_t>({0, s.cy, Y});
    const int64_t y1 = std::min<int64_t>({t.height, int64_t{s.cy} + s.ch, Y + h});
    // An empty vertical range simply leaves the row loop unrun, so only the horizontal one is
    // checked here.
    if (x0 >= x1) return;
    const size_t n = size_t(x1 - x0);
    for (int64_t dy = y0; dy < y1; ++dy) {
        // The source row for target row dy starts at block column x0 - X, the first column left
        // after clipping.
        const uint32_t* srow = rgb + (int64_t{offset} + (dy - Y) * scanlength - X + x0);
        uint32_t* drow = t.pixels + dy * t.width + x0;
        if (processAlpha)
            blendSpan(drow, srow, n);
        else
            copyOpaqueSpan(drow, srow, n);
    }
}

void readRgb(const uint32_t* pixels, int32_t imageW, int32_t imageH, uint32_t* rgb, int32_t offset,
             int32_t scanlength, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return;
    // Only the part of the block that overlaps the image is copied.
    const int64_t i0 = std::max<int64_t>(0, -int64_t{x});
    // Example: x = -3, w = 5, imageW = 4 gives i0 = 3 and i1 = 5, so only block columns 3 and 4
    // (image columns 0 and 1) are copied.
    const int64_t i1 = std::min<int64_t>(w, int64_t{imageW} - x);
    const int64_t j0 = std::max<int64_t>(0, -int64_t{y});
    const int64_t j1 = std::min<int64_t>(h, int64_t{imageH} - y);
    for (int64_t j = j0; j < j1; ++j) {
        const int64_t srcBase = (y + j) * imageW + x;
        const int64_t rowBase = int64_t{offset} + j * scanlength;
        for (int64_t i = i0; i < i1; ++i) rgb[rowBase + i] = pixels[srcBase + i];
    }
}

std::vector<uint32_t> rgbToImagePixels(const uint32_t* rgb, size_t count, bool processAlpha) {
    std::vector<uint32_t> out(rgb, rgb + count);
    if (!processAlpha)
        for (uint32_t& p : out) p |= 0xFF000000u;
    return out;
}

}  // namespace vt
