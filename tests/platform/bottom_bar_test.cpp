// The wide-screen bottom bar extension over a pixel buffer.
#include <gtest/gtest.h>

#include <vector>

#include "BottomBar.h"

using vt::BarSpan;

TEST(BottomBar, SpansAt568) {
    EXPECT_EQ(vt::bottomBarTileX(568), 164);
    std::vector<BarSpan> expected = {{60, 60}, {104, 60}, {404, 60}, {448, 60}};
    // At 568 the game bar's centre is (568 - 120) / 2 = 224 and the bar covers 164 to 403. Copies
    // of the 60-pixel tile at 164 fill 60 to 163 and 404 to 507, and the inner copies overlap the
    // outer ones.
    EXPECT_EQ(vt::bottomBarSpans(568), expected);
}

TEST(BottomBar, NarrowScreensAreLeftAlone) {
    EXPECT_TRUE(vt::bottomBarSpans(240).empty());
    EXPECT_TRUE(vt::bottomBarSpans(360).empty());
    std::vector<BarSpan> at400 = {{60, 20}, {320, 20}};
    // At 400 the centre is 140, which leaves only 60 to 79 and 320 to 339, so the spans shrink to
    // 20 pixels; at 360 nothing is left.
    EXPECT_EQ(vt::bottomBarSpans(400), at400);
}

TEST(BottomBar, MarginsAndGameBarAreNeverWritten) {
    for (int w = 361; w <= 1200; ++w) {
        const int c = (w - 120) / 2;
        for (const BarSpan& s : vt::bottomBarSpans(w)) {
            for (int x = s.x; x < s.x + s.count; ++x) {
                ASSERT_GE(x, 60) << "width " << w;
                ASSERT_LT(x, w - 60) << "width " << w;
                // The game bar runs from c - 60 to c + 179, so no span may reach into it.
                ASSERT_TRUE(x < c - 60 || x >= c + 180) << "width " << w << " x " << x;
            }
        }
    }
}

TEST(BottomBar, ExtendsTileOnBarRowsOnly) {
    const int W = 568, H = 320, tile = vt::bottomBarTileX(W);
    std::vector<uint32_t> px(W * H, 0xFF000000u);
    for (int y = H - 40; y < H; ++y) {
        for (int i = 0; i < 60; ++i) px[y * W + tile + i] = 0xFF000000u | (y << 8) | i;
    }
    ASSERT_TRUE(vt::bottomBarHasContent(px.data(), W, H));
    vt::extendBottomBar(px.data(), W, H);

    EXPECT_EQ(px[(H - 1) * W + 60], px[(H - 1) * W + tile]);         // first span, first pixel
    EXPECT_EQ(px[(H - 33) * W + 448 + 59], px[(H - 33) * W + tile + 59]);  // last span, last pixel
    // Only the bottom 33 rows are bar rows. Row H - 33 is copied but H - 34 is not, even though 40
    // rows were filled.
    EXPECT_EQ(px[(H - 34) * W + 60], 0xFF000000u);                   // above the bar
    EXPECT_EQ(px[(H - 1) * W + 59], 0xFF000000u);                    // left margin
    EXPECT_EQ(px[(H - 1) * W + 508], 0xFF000000u);                   // right margin
}

TEST(BottomBar, BlackSamplesMeanNoBar) {
    const int W = 568, H = 320;
    std::vector<uint32_t> px(W * H, 0xFF000000u);  // opaque black: alpha does not count
    EXPECT_FALSE(vt::bottomBarHasContent(px.data(), W, H));
    // A single non-black pixel at x = 194, 30 pixels left of the 224 centre, is enough.
    px[(H - 17) * W + (224 - 30)] = 0xFF000001u;
    EXPECT_TRUE(vt::bottomBarHasContent(px.data(), W, H));
}
