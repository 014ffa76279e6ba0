// Row kernels of the rasteriser over GCC/Clang vector types: the same source
// compiles to SSE2 on any x86-64 and, where the CPU has it, to AVX2 (chosen
// once at load time), and to NEON elsewhere.
//
// Pixels are 0xAARRGGBB in native little-endian order, so in memory each is
// the bytes B, G, R, A and a pixel's alpha is its byte 3.
#include "PixelSpans.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel bytes are laid out B, G, R, A");

// The AVX2 clone is picked by an ifunc resolver while the program is being
// loaded; ThreadSanitizer's runtime is not up yet then and its instrumented
// resolver crashes, so the ThreadSanitizer build keeps the portable kernels.
#if defined(__x86_64__) && defined(__linux__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define VT_SPAN_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define VT_SPAN_KERNEL
#endif

// blendSpan has an AVX2 form of its own, picked on the first call.
#if defined(__x86_64__) && defined(__GNUC__)
#define VT_BLEND_AVX2 1
#include <immintrin.h>
#else
#define VT_BLEND_AVX2 0
#endif

// The vector helpers below are file-local and inlined into the kernels, so
// no vector value crosses a call boundary whose ABI could differ.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace vt {

namespace {

// Eight pixels.
typedef uint32_t Px8 __attribute__((vector_size(32)));

constexpr size_t kLanes = 8;

template <typename V>
inline V load(const void* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V>
inline void store(void* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// Two 8-bit channels per 32-bit lane, each widened to 16 bits: the blue and
// red bytes of a pixel (mask 0x00FF00FF), or its green and alpha bytes after
// a shift by 8. Products of two bytes fit their 16-bit half.
typedef uint16_t Halves __attribute__((vector_size(32)));

// x / 255 in each 16-bit half, exactly, for 0 <= x <= 65534: the sums below
// are at most 255 * 255 = 65025.
inline Halves div255(Halves x) { return (x + 1 + (x >> 8)) >> 8; }

// Eight pixels composed over eight destination pixels; the rule of
// blendPixel, lane by lane.
inline Px8 blend8(Px8 src, Px8 dst) {
    const Px8 a = src >> 24;
    const Halves alpha = (Halves)(a | (a << 16));
    const Halves inverse = 255 - alpha;
    const Halves rb = div255((Halves)(src & 0x00FF00FFu) * alpha + (Halves)(dst & 0x00FF00FFu) * inverse);
    const Halves g = div255((Halves)((src >> 8) & 0xFFu) * alpha + (Halves)((dst >> 8) & 0xFFu) * inverse);
    // The blended colour with an opaque alpha byte; alpha 0 keeps the
    // destination as it is (its alpha included).
    const Px8 out = (Px8)rb | ((Px8)g << 8) | 0xFF000000u;
    const Px8 keep = (Px8)(a == 0);  // all ones where the source is transparent
    return (out & ~keep) | (dst & keep);
}

}  // namespace

VT_SPAN_KERNEL void fillSpan(uint32_t* dst, size_t n, uint32_t color) {
    const Px8 c = {color, color, color, color, color, color, color, color};
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) store(dst + i, c);
    for (; i < n; ++i) dst[i] = color;
}

void copySpan(uint32_t* dst, const uint32_t* src, size_t n) { std::memcpy(dst, src, n * sizeof *dst); }

VT_SPAN_KERNEL void copyOpaqueSpan(uint32_t* dst, const uint32_t* src, size_t n) {
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) store(dst + i, load<Px8>(src + i) | 0xFF000000u);
    for (; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
}

VT_SPAN_KERNEL void blendSpanPortable(uint32_t* dst, const uint32_t* src, size_t n) {
    // Sprites are mostly runs of fully transparent or fully opaque pixels:
    // eight of those in a row are skipped or copied without blending.
    constexpr uint64_t kAlphas = 0xFF000000FF000000u;
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        uint64_t w[4];
        std::memcpy(w, src + i, sizeof w);
        const uint64_t all = w[0] & w[1] & w[2] & w[3], any = w[0] | w[1] | w[2] | w[3];
        if ((any & kAlphas) == 0) continue;
        const Px8 s = load<Px8>(src + i);
        store(dst + i, (all & kAlphas) == kAlphas ? s : blend8(s, load<Px8>(dst + i)));
    }
    if (i == n) return;
    // The last few pixels through the same kernel, padded with transparent
    // source pixels (which change nothing).
    Px8 s = {}, d = {};
    std::memcpy(&s, src + i, (n - i) * sizeof *src);
    std::memcpy(&d, dst + i, (n - i) * sizeof *dst);
    d = blend8(s, d);
    std::memcpy(dst + i, &d, (n - i) * sizeof *dst);
}

namespace {

#if VT_BLEND_AVX2
#define VT_AVX2 __attribute__((target("avx2")))

// Eight pixels composed over eight destination pixels (blend8's rule).
VT_AVX2 inline __m256i blend8Avx2(__m256i s, __m256i d) {
    const __m256i alphaBytes = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,
                                                3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i lowBytes = _mm256_set1_epi16(0x00FF);
    const __m256i alphaMask = _mm256_set1_epi32(int32_t(0xFF000000u));
    const __m256i reciprocal = _mm256_set1_epi16(int16_t(0x8081));
    const __m256i alpha = _mm256_shuffle_epi8(s, alphaBytes);
    const __m256i inverse = _mm256_xor_si256(alpha, lowBytes);  // 255 - a
    __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, lowBytes), alpha),
                                  _mm256_mullo_epi16(_mm256_and_si256(d, lowBytes), inverse));
    // Green and alpha in the low byte of each half; the alpha half's result
    // (at most 255) lands in the alpha byte, which becomes 255.
    __m256i ga = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), alpha),
                                  _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inverse));
    rb = _mm256_srli_epi16(_mm256_mulhi_epu16(rb, reciprocal), 7);
    ga = _mm256_slli_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(ga, reciprocal), 7), 8);
    const __m256i out = _mm256_or_si256(_mm256_or_si256(rb, ga), alphaMask);
    // Alpha 0 keeps the destination as it is (its alpha included).
    const __m256i keep = _mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), _mm256_setzero_si256());
    return _mm256_blendv_epi8(out, d, keep);
}

// blendSpan with AVX2 instructions that the portable vector code cannot
// name: a byte shuffle spreads each alpha over its pixel's 16-bit halves,
// and x / 255 is the high half of x * 0x8081 shifted right by 7 (exact for
// every x below 66052; the sums are at most 65025).
VT_AVX2 void blendSpanAvx2(uint32_t* dst, const uint32_t* src, size_t n) {
    const __m256i alphaMask = _mm256_set1_epi32(int32_t(0xFF000000u));
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, alphaMask)) continue;  // all transparent
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, _mm256_testc_si256(s, alphaMask) ? s : blend8Avx2(s, _mm256_loadu_si256(d)));
    }
    if (i == n) return;
    // The last few pixels padded with transparent source pixels.
    uint32_t s[kLanes] = {}, d[kLanes] = {};
    std::memcpy(s, src + i, (n - i) * sizeof *src);
    std::memcpy(d, dst + i, (n - i) * sizeof *dst);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                        blend8Avx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)),
                                   _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d))));
    std::memcpy(dst + i, d, (n - i) * sizeof *dst);
}
#undef VT_AVX2
#endif

}  // namespace

void blendSpan(uint32_t* dst, const uint32_t* src, size_t n) {
#if VT_BLEND_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return blendSpanAvx2(dst, src, n);
#endif
    blendSpanPortable(dst, src, n);
}

VT_SPAN_KERNEL bool spanOpaque(const uint32_t* src, size_t n) {
    Px8 all = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) all &= load<Px8>(src + i);
    uint32_t acc = ~0u;
    for (size_t k = 0; k < kLanes; ++k) acc &= all[k];
    for (; i < n; ++i) acc &= src[i];
    return (acc >> 24) == 0xFF;
}

}  // namespace vt
