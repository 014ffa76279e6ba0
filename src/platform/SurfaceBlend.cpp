// Blended rectangle fills over plain pixel buffers.
#include "SurfaceBlend.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vt {

namespace {

// x * inva / 255 for the two bytes of 0x00XX00YY at once: each product
// fits its 16-bit field, and (v + 1 + (v >> 8)) >> 8 is v / 255 for every v
// up to 255 * 255, without carrying into the neighbouring field.
inline uint32_t scalePair(uint32_t pair, uint32_t inva) {
    const uint32_t v = pair * inva;
    return ((v + 0x00010001u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

#if defined(__SSE2__)
// Four pixels: every byte b becomes b * inva / 255 by the same rule in
// 16-bit lanes, then the premultiplied colour is added and `keep` masks
// away what the target does not hold.
inline __m128i blend4(__m128i p, __m128i inva16, __m128i add, __m128i keep) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), inva16);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), inva16);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
    return _mm_and_si128(_mm_add_epi8(_mm_packus_epi16(lo, hi), add), keep);
}
#endif

}  // namespace

void blendFillRect(uint32_t* pixels, int width, int height, int pitch, const Rect& r, BlendColour c, bool alphaByte) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t a = c.a, inva = 255 - a;
    // The colour premultiplied by its alpha, laid out as the pixel.
    const uint32_t add = (alphaByte ? a << 24 : 0) | (c.r * a / 255) << 16 | (c.g * a / 255) << 8 | c.b * a / 255;
    const uint32_t keepHigh = alphaByte ? 0x00FF00FFu : 0x000000FFu;  // the top byte of 0x00AA00GG
#if defined(__SSE2__)
    const __m128i inva16 = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i add4 = _mm_set1_epi32(static_cast<int>(add));
    const __m128i keep4 = _mm_set1_epi32(alphaByte ? -1 : 0x00FFFFFF);
#endif
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        int x = x0;
#if defined(__SSE2__)
        for (; x + 4 <= x1; x += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(at, blend4(_mm_loadu_si128(at), inva16, add4, keep4));
        }
#endif
        for (; x < x1; ++x) {
            const uint32_t p = row[x];
            const uint32_t rb = scalePair(p & 0x00FF00FFu, inva);
            const uint32_t ag = scalePair((p >> 8) & keepHigh, inva);
            row[x] = (rb | ag << 8) + add;
        }
    }
}

}  // namespace vt
