// Presentation's pixel work over plain buffers: the nearest-neighbour
// scaler, the frame history and blended fills.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FrameHistory.h"
#include "NearestScaler.h"
#include "SurfaceBlend.h"

namespace {

// SDL's sampling written out the long way: destination i shows source
// (step / 2 + i * step) / 65536 with step = src * 65536 / dst, truncated.
int referenceIndex(int src, int dst, int i) {
    const uint64_t step = (static_cast<uint64_t>(src) << 16) / static_cast<uint64_t>(dst);
    return static_cast<int>((step / 2 + static_cast<uint64_t>(i) * step) >> 16);
}

uint32_t sourcePixel(int x, int y) { return 0x01000193u * static_cast<uint32_t>(y * 977 + x) ^ 0xA5C3E1F0u; }

constexpr uint32_t kGuard = 0xDEADBEEFu;

// A destination buffer with a margin of guard pixels around the rectangle
// and padding at the end of each row.
struct Target {
    int w, h, pitchPx, x0 = 3, y0 = 2;
    std::vector<uint32_t> px;
    Target(int w_, int h_) : w(w_), h(h_), pitchPx(w_ + 11), px(static_cast<size_t>(pitchPx) * (h_ + 4), kGuard) {}
    uint32_t* origin() { return px.data() + y0 * pitchPx + x0; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>((y + y0) * pitchPx + x + x0)]; }
    bool inside(size_t i) const {
        const int x = static_cast<int>(i % pitchPx) - x0, y = static_cast<int>(i / pitchPx) - y0;
        return x >= 0 && x < w && y >= 0 && y < h;
    }
};

struct Sizes {
    int srcW, srcH, dstW, dstH;
};

const Sizes kSizes[] = {
    {568, 320, 1278, 720},  // the wide screen in a 1280 x 720 window (x 2.25)
    {240, 320, 540, 720},   // the narrow screen in the same window
    {568, 320, 1000, 563},  // a non-integer factor that differs per axis
    {568, 320, 1283, 721},  // the last block overlaps the one before it
    {9, 3, 9 * 7 + 3, 4},   // source rows just over a block wide
    {568, 320, 300, 170},   // less than half: blocks reach over more than 8
    {568, 320, 568, 320},   // 1:1
    {240, 320, 960, 1280},  // x 4: runs of four
    {10, 7, 95, 93},        // runs longer than the block store
    {568, 320, 500, 281},   // smaller than the source (blocks still fit)
    {568, 320, 13, 9},      // much smaller
    {1, 1, 5, 3},           // one pixel
    {3, 2, 7, 5},           // rows shorter than a block
};

}  // namespace

TEST(NearestScaler, IndexTableIsSdlSampling) {
    for (const Sizes& s : kSizes) {
        const std::vector<int32_t> cols = vt::nearestIndexTable(s.srcW, s.dstW);
        ASSERT_EQ(cols.size(), static_cast<size_t>(s.dstW));
        for (int i = 0; i < s.dstW; ++i) ASSERT_EQ(cols[i], referenceIndex(s.srcW, s.dstW, i)) << s.dstW << " " << i;
    }
    // A whole factor repeats each source pixel exactly.
    const std::vector<int32_t> triple = vt::nearestIndexTable(240, 720);
    for (int i = 0; i < 720; ++i) ASSERT_EQ(triple[i], i / 3);
    EXPECT_TRUE(vt::nearestIndexTable(0, 10).empty());
    EXPECT_TRUE(vt::nearestIndexTable(10, 0).empty());
}

TEST(NearestScaler, MatchesReferenceAndStaysInsideItsRectangle) {
    for (bool vector : {true, false}) {
        for (uint32_t mask : {0xFFFFFFFFu, 0x00FFFFFFu}) {
            for (const Sizes& s : kSizes) {
                std::vector<uint32_t> src(static_cast<size_t>(s.srcW) * s.srcH);
                for (int y = 0; y < s.srcH; ++y) {
                    for (int x = 0; x < s.srcW; ++x) src[static_cast<size_t>(y) * s.srcW + x] = sourcePixel(x, y);
                }
                vt::NearestScaler scaler;
                scaler.allowVectorRows(vector);
                scaler.setSizes(s.srcW, s.srcH, s.dstW, s.dstH);
                ASSERT_TRUE(scaler.valid());
                Target t(s.dstW, s.dstH);
                scaler.scale(src.data(), s.srcW * 4, t.origin(), t.pitchPx * 4, mask);
                for (int y = 0; y < s.dstH; ++y) {
                    for (int x = 0; x < s.dstW; ++x) {
                        const uint32_t want =
                            sourcePixel(referenceIndex(s.srcW, s.dstW, x), referenceIndex(s.srcH, s.dstH, y)) & mask;
                        ASSERT_EQ(t.at(x, y), want)
                            << s.dstW << "x" << s.dstH << " at " << x << "," << y << " vector " << vector;
                    }
                }
                for (size_t i = 0; i < t.px.size(); ++i) {
                    if (!t.inside(i)) {
                        ASSERT_EQ(t.px[i], kGuard) << s.dstW << "x" << s.dstH << " index " << i;
                    }
                }
            }
        }
    }
}

TEST(NearestScaler, WritesOnlyTheRowsAskedFor) {
    const int srcW = 568, srcH = 320, dstW = 1278, dstH = 720;
    std::vector<uint32_t> src(static_cast<size_t>(srcW) * srcH);
    for (int y = 0; y < srcH; ++y) {
        for (int x = 0; x < srcW; ++x) src[static_cast<size_t>(y) * srcW + x] = sourcePixel(x, y);
    }
    vt::NearestScaler scaler;
    scaler.setSizes(srcW, srcH, dstW, dstH);
    // Rows 0 and 1 show the same source row; asking for 1 but not 0 must not
    // copy from the unwritten row 0. The last row is asked for too.
    std::vector<uint8_t> wanted(dstH, 0);
    for (int y : {1, 100, 101, 102, 719}) wanted[y] = 1;
    ASSERT_EQ(vt::nearestIndexTable(srcH, dstH)[0], vt::nearestIndexTable(srcH, dstH)[1]);
    Target t(dstW, dstH);
    scaler.scale(src.data(), srcW * 4, t.origin(), t.pitchPx * 4, 0xFFFFFFFFu, wanted.data());
    for (int y = 0; y < dstH; ++y) {
        for (int x = 0; x < dstW; x += 37) {
            uint32_t want = kGuard;
            if (wanted[y]) want = sourcePixel(referenceIndex(srcW, dstW, x), referenceIndex(srcH, dstH, y));
            ASSERT_EQ(t.at(x, y), want) << x << "," << y;
        }
    }
}

TEST(FrameHistory, ReportsTheRowsThatChanged) {
    const int w = 7, h = 5;
    std::vector<uint32_t> px(w * h, 0xFF000000u);
    vt::FrameHistory history;
    EXPECT_EQ(history.update(px.data(), w, h), h);  // nothing kept yet: all rows
    EXPECT_EQ(history.update(px.data(), w, h), 0);
    px[3 * w + 6] = 0xFF000001u;  // the last pixel of row 3
    px[0] = 0x00000000u;          // only the alpha byte of row 0
    EXPECT_EQ(history.update(px.data(), w, h), 2);
    EXPECT_EQ(history.changedRows(), (std::vector<uint8_t>{1, 0, 0, 1, 0}));
    EXPECT_EQ(history.update(px.data(), w, h), 0);
    EXPECT_EQ(history.changedRows(), (std::vector<uint8_t>(h, 0)));
    // Same pixel count, other shape: every row is new.
    EXPECT_EQ(history.update(px.data(), h, w), w);
    history.reset();
    EXPECT_EQ(history.update(px.data(), h, w), w);
    EXPECT_EQ(history.update(px.data(), 0, 0), 0);
}

TEST(SurfaceBlend, BlendsInsideTheBufferOnly) {
    const int w = 4, h = 3, pitchPx = 6;
    std::vector<uint32_t> px(pitchPx * h, 0x80402010u);
    // Reaches past the left, top and right edges: cut to the buffer.
    vt::blendFillRect(px.data(), w, h, pitchPx * 4, vt::Rect{-2, -1, 9, 2}, {200, 100, 50, 128}, true);
    // r: 0x40 * 127 / 255 + 200 * 128 / 255 = 31 + 100; a: 0x80 * 127 / 255 + 128.
    const uint32_t blended = (191u << 24) | (131u << 16) | ((0x20 * 127 / 255 + 100 * 128 / 255) << 8) |
                             (0x10 * 127 / 255 + 50 * 128 / 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < pitchPx; ++x) {
            EXPECT_EQ(px[y * pitchPx + x], y == 0 && x < w ? blended : 0x80402010u) << x << "," << y;
        }
    }
    // No alpha byte: the top byte is cleared; full and zero alpha.
    std::vector<uint32_t> one{0xFF123456u};
    vt::blendFillRect(one.data(), 1, 1, 4, vt::Rect{0, 0, 1, 1}, {1, 2, 3, 255}, false);
    EXPECT_EQ(one[0], 0x00010203u);
    one[0] = 0xFF123456u;
    vt::blendFillRect(one.data(), 1, 1, 4, vt::Rect{0, 0, 1, 1}, {1, 2, 3, 0}, false);
    EXPECT_EQ(one[0], 0x00123456u);
}
