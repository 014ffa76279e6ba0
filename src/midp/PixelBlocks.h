// Blocks of ARGB ints and image pixels: range checks, drawRGB, getRGB, createRGBImage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Raster.h"

namespace vt {

// True when every index offset + j*scanlength + i, for 0 <= i < w and
// 0 <= j < h, lies in [0, length). A block with w < 1 or h < 1 touches no
// element and is always in range. The natives call this before touching an
// int[] so that a bad offset or scanlength becomes an exception, not a read
// or write outside the array.
bool rgbBlockInRange(int64_t length, int32_t offset, int32_t scanlength, int32_t w, int32_t h);

// drawRGB: the pixel at caller position (x+i, y+j) is rgb[offset + j*scanlength + i].
// Without processAlpha each value is stored opaque; with it, composed as
// drawImage does. The whole block must be in range (rgbBlockInRange).
void drawRgb(const PixelTarget& t, const GfxState& s, const uint32_t* rgb, int32_t offset, int32_t scanlength,
             int32_t x, int32_t y, int32_t w, int32_t h, bool processAlpha);

// getRGB: copies image pixel (x+i, y+j) to rgb[offset + j*scanlength + i];
// positions outside the image leave their element unchanged. The whole block
// must be in range (rgbBlockInRange).
void readRgb(const uint32_t* pixels, int32_t imageW, int32_t imageH, uint32_t* rgb, int32_t offset,
             int32_t scanlength, int32_t x, int32_t y, int32_t w, int32_t h);

// createRGBImage: the first `count` values, made opaque unless processAlpha.
std::vector<uint32_t> rgbToImagePixels(const uint32_t* rgb, size_t count, bool processAlpha);

}  // namespace vt
