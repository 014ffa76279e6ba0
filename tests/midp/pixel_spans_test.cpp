// Row kernels against the per-pixel rules: every (source, alpha, destination)
// byte combination of the blend, and spans of every short length and offset.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PixelSpans.h"

namespace {

// The composition rule written out on its own: alpha 0 keeps the
// destination, 255 stores the source, anything else blends each colour
// channel as (s*a + d*(255-a)) / 255 into an opaque pixel.
uint32_t referenceBlend(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a)) / 255) << shift;
    }
    return out;
}

}  // namespace

TEST(PixelSpans, BlendIsExactForEveryByteCombination) {
    // For each alpha and source byte, one span holds every destination byte;
    // the three channels carry different values so a mixed-up lane shows.
    // blendSpan (AVX2 where the CPU has it) and the portable form alike.
    std::vector<uint32_t> src(256), dst(256), expect(256);
    for (auto kernel : {&vt::blendSpan, &vt::blendSpanPortable}) {
        for (uint32_t a = 0; a < 256; ++a) {
            for (uint32_t s = 0; s < 256; ++s) {
                for (uint32_t d = 0; d < 256; ++d) {
                    src[d] = (a << 24) | (s << 16) | ((255 - s) << 8) | (s ^ 0x5Au);
                    dst[d] = (((d * 7) & 0xFF) << 24) | (d << 16) | ((d ^ 0xA5u) << 8) | (255 - d);
                    expect[d] = referenceBlend(src[d], dst[d]);
                }
                kernel(dst.data(), src.data(), dst.size());
                ASSERT_EQ(dst, expect) << (kernel == &vt::blendSpan ? "blendSpan" : "portable") << ", alpha " << a
                                       << ", source " << s;
            }
        }
    }
}

TEST(PixelSpans, EveryLengthAndOffsetTouchesExactlyItsSpan) {
    // Spans of 0..40 pixels starting at 0..8 within a guarded buffer: each
    // kernel writes its span as the per-pixel rule says and nothing around it.
    constexpr uint32_t kGuard = 0x12345678u;
    for (size_t off = 0; off <= 8; ++off) {
        for (size_t n = 0; n <= 40; ++n) {
            std::vector<uint32_t> src(64), base(64);
            for (size_t i = 0; i < 64; ++i) {
                src[i] = uint32_t(((i * 97) % 256) << 24) | uint32_t(i * 0x010203u);
                base[i] = kGuard ^ uint32_t(i);
            }
            auto check = [&](const char* what, auto run, auto rule) {
                std::vector<uint32_t> dst = base, want = base;
                for (size_t i = 0; i < n; ++i) want[off + i] = rule(src[off + i], base[off + i]);
                run(dst.data() + off, src.data() + off);
                EXPECT_EQ(dst, want) << what << " n=" << n << " off=" << off;
            };
            check(
                "fill", [&](uint32_t* d, const uint32_t*) { vt::fillSpan(d, n, 0xFF00AA55u); },
                [](uint32_t, uint32_t) { return 0xFF00AA55u; });
            check(
                "copy", [&](uint32_t* d, const uint32_t* s) { vt::copySpan(d, s, n); },
                [](uint32_t s, uint32_t) { return s; });
            check(
                "opaque copy", [&](uint32_t* d, const uint32_t* s) { vt::copyOpaqueSpan(d, s, n); },
                [](uint32_t s, uint32_t) { return s | 0xFF000000u; });
            check(
                "blend", [&](uint32_t* d, const uint32_t* s) { vt::blendSpan(d, s, n); }, referenceBlend);
            check(
                "portable blend", [&](uint32_t* d, const uint32_t* s) { vt::blendSpanPortable(d, s, n); },
                referenceBlend);
        }
    }
}

TEST(PixelSpans, OpaqueOnlyWhenEveryAlphaIs255) {
    for (size_t n = 1; n <= 20; ++n) {
        std::vector<uint32_t> px(n, 0xFF000000u);
        EXPECT_TRUE(vt::spanOpaque(px.data(), n)) << n;
        for (size_t k = 0; k < n; ++k) {
            px[k] = 0xFE000000u;
            EXPECT_FALSE(vt::spanOpaque(px.data(), n)) << n << " at " << k;
            px[k] = 0x7FFFFFFFu;
            EXPECT_FALSE(vt::spanOpaque(px.data(), n)) << n << " at " << k;
            px[k] = 0xFF000000u;
        }
    }
    EXPECT_TRUE(vt::spanOpaque(nullptr, 0));  // nothing to draw is nothing translucent
}
