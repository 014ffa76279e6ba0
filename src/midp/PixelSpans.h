// Row kernels of the rasteriser: fill, copy and alpha composition of pixel
// spans, vectorised, with exactly the results of the per-pixel rules.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vt {

// dst[i] = color.
void fillSpan(uint32_t* dst, size_t n, uint32_t color);

// dst[i] = src[i] (the spans do not overlap).
void copySpan(uint32_t* dst, const uint32_t* src, size_t n);

// dst[i] = src[i] | 0xFF000000: drawRGB without processAlpha.
void copyOpaqueSpan(uint32_t* dst, const uint32_t* src, size_t n);

// dst[i] = blendPixel(src[i], dst[i]) (Raster.h): alpha 0 keeps the
// destination, 255 replaces it, anything else blends each colour channel as
// (s*a + d*(255-a)) / 255, truncating, into an opaque pixel.
void blendSpan(uint32_t* dst, const uint32_t* src, size_t n);

// The portable vector form of blendSpan, which it uses where the CPU lacks
// AVX2 (public so that tests check it on every machine).
void blendSpanPortable(uint32_t* dst, const uint32_t* src, size_t n);

// Whether every pixel's alpha is 255.
bool spanOpaque(const uint32_t* src, size_t n);

}  // namespace vt
