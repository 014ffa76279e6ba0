// Rasteriser primitives checked pixel by pixel: colour, clip, translate, rectangles, lines, triangles, images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Raster.h"

namespace {

constexpr uint32_t kBg = 0xFF000000u;
constexpr uint32_t kInk = 0xFFFF0000u;

// A small canvas cleared to black, with a Graphics state whose clip is the
// whole canvas and whose colour is red.
struct Canvas {
    int32_t w, h;
    std::vector<uint32_t> px;
    vt::GfxState s;
    explicit Canvas(int32_t w_ = 16, int32_t h_ = 16) : w(w_), h(h_), px(size_t(w_) * h_, kBg) {
        s.cx = 0;
        s.cy = 0;
        s.cw = w;
        s.ch = h;
        s.color = kInk;
    }
    vt::PixelTarget target() { return {px.data(), w, h}; }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    // The set of pixels that differ from the background.
    std::set<std::pair<int, int>> inked() const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) != kBg) out.insert({x, y});
        return out;
    }
};

std::set<std::pair<int, int>> rectPixels(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> out;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.insert({x, y});
    return out;
}

}  // namespace

TEST(RasterColor, AlphaIgnoredAndComponentsMasked) {
    EXPECT_EQ(vt::colorFromRgb(static_cast<int32_t>(0x80FF0000u)), 0xFFFF0000u);
    EXPECT_EQ(vt::colorForGet(vt::colorFromRgb(static_cast<int32_t>(0x80FF0000u))), 0xFF0000);
    EXPECT_EQ(vt::colorFromComponents(300, 0, 0), 0xFF2C0000u);  // 300 & 0xFF = 44
    EXPECT_EQ(vt::colorFromComponents(-1, 0x12, 0x134), 0xFFFF1234u);

    Canvas c(4, 4);
    c.s.color = vt::colorFromRgb(static_cast<int32_t>(0x80FF0000u));
    vt::fillRect(c.target(), c.s, 0, 0, 1, 1);
    EXPECT_EQ(c.at(0, 0), 0xFFFF0000u);
}

TEST(RasterClip, ClipRectIntersections) {
    struct Case {
        const char* what;
        int x, y, w, h;             // clipRect arguments
        int nx, ny, nw, nh;         // resulting clip
    };
    // Starting clip: (10, 10, 20, 20), no translation.
    const Case cases[] = {
        {"inside", 12, 13, 4, 5, 12, 13, 4, 5},
        {"covering", 0, 0, 100, 100, 10, 10, 20, 20},
        {"overlap top-left", 5, 5, 10, 10, 10, 10, 5, 5},
        {"overlap bottom-right", 25, 25, 10, 10, 25, 25, 5, 5},
        {"disjoint right", 40, 12, 5, 5, 40, 12, 0, 5},
        {"disjoint below", 12, 40, 5, 5, 12, 40, 5, 0},
        {"disjoint left", 0, 12, 5, 5, 10, 12, 0, 5},
        {"negative width", 12, 12, -5, 5, 12, 12, 0, 5},
    };
    for (const Case& k : cases) {
        vt::GfxState s;
        vt::setClip(s, 10, 10, 20, 20);
        vt::clipRect(s, k.x, k.y, k.w, k.h);
        EXPECT_EQ(s.cx, k.nx) << k.what;
        EXPECT_EQ(s.cy, k.ny) << k.what;
        EXPECT_EQ(s.cw, k.nw) << k.what;
        EXPECT_EQ(s.ch, k.nh) << k.what;
    }
}

TEST(RasterClip, TranslateAppliesToClipAndDrawing) {
    Canvas c;
    vt::translate(c.s, 3, 4);
    vt::translate(c.s, 1, 1);
    vt::setClip(c.s, 0, 0, 5, 5);  // stored in target coordinates
    EXPECT_EQ(c.s.cx, 4);
    EXPECT_EQ(c.s.cy, 5);
    vt::clipRect(c.s, 2, 2, 10, 10);
    EXPECT_EQ(c.s.cx, 6);
    EXPECT_EQ(c.s.cy, 7);
    EXPECT_EQ(c.s.cw, 3);
    EXPECT_EQ(c.s.ch, 3);
    // Caller (0,0)-(10,10) lands at target (4,5)-(14,15), clipped to (6,7)-(9,10).
    vt::fillRect(c.target(), c.s, 0, 0, 10, 10);
    EXPECT_EQ(c.inked(), rectPixels(6, 7, 9, 10));
}

TEST(RasterClip, EmptyClipDrawsNothing) {
    Canvas c;
    vt::setClip(c.s, 2, 2, 4, 4);
    vt::clipRect(c.s, 10, 10, 2, 2);
    const uint32_t img[] = {0xFFFFFFFFu};
    vt::fillRect(c.target(), c.s, 0, 0, 16, 16);
    vt::drawLine(c.target(), c.s, 0, 0, 15, 15);
    vt::fillTriangle(c.target(), c.s, 0, 0, 15, 0, 0, 15);
    vt::drawImage(c.target(), c.s, img, 1, 1, 10, 10, 0);
    EXPECT_TRUE(c.inked().empty());
}

TEST(RasterClip, ClipLargerThanTargetAndNegativeOrigin) {
    Canvas c(8, 8);
    vt::setClip(c.s, -5, -5, 100, 100);
    vt::fillRect(c.target(), c.s, -3, 6, 20, 20);
    EXPECT_EQ(c.inked(), rectPixels(0, 6, 8, 8));
}

TEST(RasterRect, FillAndOutlineSizes) {
    struct Case {
        const char* what;
        bool outline;
        int x, y, w, h;
        std::set<std::pair<int, int>> expect;
    };
    std::set<std::pair<int, int>> outline10x5;
    for (int x = 0; x <= 10; ++x) outline10x5.insert({x, 0}), outline10x5.insert({x, 5});
    for (int y = 0; y <= 5; ++y) outline10x5.insert({0, y}), outline10x5.insert({10, y});
    const Case cases[] = {
        {"fill 3x2", false, 1, 2, 3, 2, rectPixels(1, 2, 4, 4)},
        {"fill zero width", false, 1, 1, 0, 5, {}},
        {"fill negative height", false, 1, 1, 5, -2, {}},
        {"outline 0x0 is one dot", true, 3, 4, 0, 0, {{3, 4}}},
        {"outline 4x0 is a line", true, 1, 1, 4, 0, rectPixels(1, 1, 6, 2)},
        {"outline 10x5", true, 0, 0, 10, 5, outline10x5},
        {"outline negative", true, 2, 2, -1, 3, {}},
    };
    for (const Case& k : cases) {
        Canvas c;
        if (k.outline)
            vt::drawRect(c.target(), c.s, k.x, k.y, k.w, k.h);
        else
            vt::fillRect(c.target(), c.s, k.x, k.y, k.w, k.h);
        EXPECT_EQ(c.inked(), k.expect) << k.what;
    }
}

TEST(RasterRect, FillArcIsItsRectangle) {
    Canvas c(24, 12);
    vt::fillArc(c.target(), c.s, 0, 0, 20, 10, 0, 90);
    EXPECT_EQ(c.inked(), rectPixels(0, 0, 20, 10));
}

TEST(RasterRect, OpaquePrimitivesStoreColourWithoutBlending) {
    Canvas c(4, 4);
    c.px.assign(c.px.size(), 0x00123456u);
    c.s.color = 0xFF00FF00u;
    vt::fillRect(c.target(), c.s, 0, 0, 4, 4);
    for (uint32_t p : c.px) EXPECT_EQ(p, 0xFF00FF00u);
}

TEST(RasterLine, AllOctantsMatchBresenham) {
    // End points from the centre (8, 8) into each octant; the expected pixels
    // follow the integer Bresenham walk with both end points included.
    struct Case {
        int x2, y2;
        std::vector<std::pair<int, int>> expect;
    };
    const Case cases[] = {
        {13, 10, {{8, 8}, {9, 8}, {10, 9}, {11, 9}, {12, 10}, {13, 10}}},
        {10, 13, {{8, 8}, {8, 9}, {9, 10}, {9, 11}, {10, 12}, {10, 13}}},
        {6, 13, {{8, 8}, {8, 9}, {7, 10}, {7, 11}, {6, 12}, {6, 13}}},
        {3, 10, {{8, 8}, {7, 8}, {6, 9}, {5, 9}, {4, 10}, {3, 10}}},
        {3, 6, {{8, 8}, {7, 8}, {6, 7}, {5, 7}, {4, 6}, {3, 6}}},
        {6, 3, {{8, 8}, {8, 7}, {7, 6}, {7, 5}, {6, 4}, {6, 3}}},
        {10, 3, {{8, 8}, {8, 7}, {9, 6}, {9, 5}, {10, 4}, {10, 3}}},
        {13, 6, {{8, 8}, {9, 8}, {10, 7}, {11, 7}, {12, 6}, {13, 6}}},
        {8, 8, {{8, 8}}},
        {8, 12, {{8, 8}, {8, 9}, {8, 10}, {8, 11}, {8, 12}}},
        {11, 11, {{8, 8}, {9, 9}, {10, 10}, {11, 11}}},
    };
    for (const Case& k : cases) {
        Canvas c;
        vt::drawLine(c.target(), c.s, 8, 8, k.x2, k.y2);
        std::set<std::pair<int, int>> expect(k.expect.begin(), k.expect.end());
        EXPECT_EQ(c.inked(), expect) << "to " << k.x2 << "," << k.y2;
    }
}

TEST(RasterLine, ClippedLineKeepsUnclippedPath) {
    // A line clipped part-way draws exactly the unclipped pixels inside the clip.
    Canvas full, clipped;
    vt::drawLine(full.target(), full.s, -20, 3, 30, 11);
    vt::setClip(clipped.s, 4, 0, 6, 16);
    vt::drawLine(clipped.target(), clipped.s, -20, 3, 30, 11);
    std::set<std::pair<int, int>> expect;
    for (auto p : full.inked())
        if (p.first >= 4 && p.first < 10) expect.insert(p);
    EXPECT_FALSE(expect.empty());
    EXPECT_EQ(clipped.inked(), expect);
}

TEST(RasterLine, FarOutsideEndPointsAreSafe) {
    Canvas c(8, 8);
    vt::drawLine(c.target(), c.s, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN);
    // w + 1 wraps to a negative width as in Java: nothing to fill.
    vt::drawRect(c.target(), c.s, 0, 0, INT32_MAX, 0);
    EXPECT_TRUE(c.inked().empty());
    vt::translate(c.s, INT32_MAX, 0);
    vt::fillRect(c.target(), c.s, 0, 0, INT32_MAX, 4);
    EXPECT_TRUE(c.inked().empty());
}

namespace {

// The whole Bresenham walk from end point to end point, each point kept when
// it lies inside the clip and the canvas: what drawLine must reproduce.
std::set<std::pair<int, int>> fullWalk(const Canvas& c, int64_t x, int64_t y, int64_t ex, int64_t ey) {
    std::set<std::pair<int, int>> out;
    const int64_t dx = std::llabs(ex - x), dy = -std::llabs(ey - y);
    const int64_t sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
    int64_t err = dx + dy;
    const int64_t x0 = std::max<int64_t>(0, c.s.cx), x1 = std::min<int64_t>(c.w, int64_t{c.s.cx} + c.s.cw);
    const int64_t y0 = std::max<int64_t>(0, c.s.cy), y1 = std::min<int64_t>(c.h, int64_t{c.s.cy} + c.s.ch);
    for (;;) {
        if (x >= x0 && x < x1 && y >= y0 && y < y1) out.insert({int(x), int(y)});
        if (x == ex && y == ey) break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
    return out;
}

}  // namespace

TEST(RasterLine, ClippedWalkMatchesFullWalkOnRandomLines) {
    // Lines of every slope and direction, far longer than the canvas, under
    // random clips and translations: the pixels equal the full walk's and the
    // walk visits no more points than the clip's larger side.
    std::mt19937 rng(1234);
    auto coord = [&](int span) { return std::uniform_int_distribution<int>(-span, span)(rng); };
    for (int n = 0; n < 20000; ++n) {
        Canvas c(24, 20);
        const int span = n % 3 == 0 ? 30 : 400;
        vt::translate(c.s, coord(6), coord(6));
        if (n % 2) vt::setClip(c.s, coord(12), coord(12), coord(24) + 6, coord(20) + 6);
        const int x1 = coord(span), y1 = coord(span);
        // Every third line steep, every third shallow.
        int x2 = coord(span), y2 = coord(span);
        if (n % 3 == 1) x2 = x1 + coord(4);
        if (n % 3 == 2) y2 = y1 + coord(4);
        const auto expect = fullWalk(c, int64_t{x1} + c.s.tx, int64_t{y1} + c.s.ty, int64_t{x2} + c.s.tx,
                                     int64_t{y2} + c.s.ty);
        const int64_t walked = vt::drawLine(c.target(), c.s, x1, y1, x2, y2);
        ASSERT_EQ(c.inked(), expect) << n << ": (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
        ASSERT_LE(walked, std::max(c.w, c.h)) << n;
    }
}

TEST(RasterLine, FarEndPointsWalkOnlyTheVisibleStretch) {
    // Known answers for lines billions of points long on an 8 x 8 canvas.
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> expect;
    };
    const Case cases[] = {
        {0, 3, 2000000000, 3, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
        {2000000000, 5, -2000000000, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
        {-2000000000, -2000000000, 2000000000, 2000000000,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        // Steep across the whole int range: the single x step falls at y = 0.
        {3, INT32_MIN, 4, INT32_MAX, {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}}},
        // Shallow the other way: the single y step falls just left of x = 0.
        {INT32_MAX, 6, INT32_MIN, 7, {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}},
    };
    for (const Case& k : cases) {
        Canvas c(8, 8);
        EXPECT_LE(vt::drawLine(c.target(), c.s, k.x1, k.y1, k.x2, k.y2), 8);
        std::set<std::pair<int, int>> expect(k.expect.begin(), k.expect.end());
        EXPECT_EQ(c.inked(), expect) << k.x1 << "," << k.y1 << " - " << k.x2 << "," << k.y2;
    }
    // drawRect's sides are such lines too.
    Canvas r(8, 8);
    vt::drawRect(r.target(), r.s, -1000000000, 2, 2000000000, 3);
    auto expect = rectPixels(0, 2, 8, 3);
    for (auto p : rectPixels(0, 5, 8, 6)) expect.insert(p);
    EXPECT_EQ(r.inked(), expect);
}

TEST(RasterTriangle, HugeVerticesDoNotOverflow) {
    // Half of a square spanning the whole int range, split on the diagonal x = y.
    std::set<std::pair<int, int>> expect;
    for (int y = 0; y < 8; ++y)
        for (int x = y; x < 8; ++x) expect.insert({x, y});
    Canvas c(8, 8);
    vt::fillTriangle(c.target(), c.s, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(c.inked(), expect);

    // The same after a translation that pushes the vertices past the int range.
    Canvas d(8, 8);
    vt::translate(d.s, 4, 4);
    vt::fillTriangle(d.target(), d.s, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX);
    std::set<std::pair<int, int>> shifted;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x >= y) shifted.insert({x, y});
    EXPECT_EQ(d.inked(), shifted);
}

TEST(RasterTriangle, EdgesFilledForEitherWinding) {
    // Right triangle with legs on x = 2 and y = 2: pixels with x >= 2, y >= 2, x + y <= 8.
    std::set<std::pair<int, int>> expect;
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 8 - y; ++x) expect.insert({x, y});
    const int tri[][6] = {{2, 2, 6, 2, 2, 6}, {2, 2, 2, 6, 6, 2}, {6, 2, 2, 6, 2, 2}};
    for (const auto& v : tri) {
        Canvas c;
        vt::fillTriangle(c.target(), c.s, v[0], v[1], v[2], v[3], v[4], v[5]);
        EXPECT_EQ(c.inked(), expect) << v[0] << "," << v[1] << " " << v[2] << "," << v[3];
    }
}

TEST(RasterTriangle, SharedEdgeCoveredByBothAndSquareIsFull) {
    // Two triangles split the 7x7 square along its diagonal; together they
    // cover the square, and the diagonal belongs to both.
    Canvas a, b, both;
    vt::fillTriangle(a.target(), a.s, 1, 1, 7, 1, 1, 7);
    vt::fillTriangle(b.target(), b.s, 7, 1, 7, 7, 1, 7);
    vt::fillTriangle(both.target(), both.s, 1, 1, 7, 1, 1, 7);
    vt::fillTriangle(both.target(), both.s, 7, 1, 7, 7, 1, 7);
    EXPECT_EQ(both.inked(), rectPixels(1, 1, 8, 8));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_NE(a.at(i, 8 - i), kBg);
        EXPECT_NE(b.at(i, 8 - i), kBg);
    }
}

TEST(RasterTriangle, DegenerateAndTranslated) {
    Canvas c;
    vt::fillTriangle(c.target(), c.s, 1, 1, 4, 4, 8, 8);
    vt::fillTriangle(c.target(), c.s, 3, 3, 3, 3, 3, 3);
    EXPECT_TRUE(c.inked().empty());

    vt::translate(c.s, 5, 6);
    vt::fillTriangle(c.target(), c.s, 0, 0, 1, 0, 0, 1);
    EXPECT_EQ(c.inked(), (std::set<std::pair<int, int>>{{5, 6}, {6, 6}, {5, 7}}));
}

TEST(RasterImage, AnchorPositions) {
    struct Case {
        int anchor;
        int left, top;  // top-left corner of a 5x4 image anchored at (10, 10)
    };
    const Case cases[] = {
        {0, 10, 10},
        {vt::kAnchorLeft | vt::kAnchorTop, 10, 10},
        {vt::kAnchorBaseline, 10, 10},
        {vt::kAnchorHCenter | vt::kAnchorVCenter, 8, 8},
        {vt::kAnchorRight | vt::kAnchorBottom, 5, 6},
        {vt::kAnchorHCenter | vt::kAnchorRight, 8, 10},      // HCENTER wins
        {vt::kAnchorVCenter | vt::kAnchorBottom, 10, 8},     // VCENTER wins
        {vt::kAnchorLeft | vt::kAnchorRight | vt::kAnchorTop | vt::kAnchorBottom, 5, 6},
        {vt::kAnchorRight | vt::kAnchorBaseline, 5, 10},
        {0x80, 10, 10},                                      // unknown bits do nothing
    };
    const std::vector<uint32_t> img(5 * 4, 0xFFFFFFFFu);
    for (const Case& k : cases) {
        Canvas c(24, 24);
        vt::drawImage(c.target(), c.s, img.data(), 5, 4, 10, 10, k.anchor);
        EXPECT_EQ(c.inked(), rectPixels(k.left, k.top, k.left + 5, k.top + 4)) << "anchor " << k.anchor;
    }
}

TEST(RasterImage, CentredFiveByFiveCoversEightToTwelve) {
    Canvas c(24, 24);
    const std::vector<uint32_t> img(25, 0xFF00FF00u);
    vt::drawImage(c.target(), c.s, img.data(), 5, 5, 10, 10, vt::kAnchorHCenter | vt::kAnchorVCenter);
    EXPECT_EQ(c.inked(), rectPixels(8, 8, 13, 13));
}

TEST(RasterImage, AlphaComposition) {
    struct Case {
        uint32_t src, dst, out;
    };
    const Case cases[] = {
        {0x80FFFFFFu, 0xFF000000u, 0xFF808080u},  // (255*128 + 0*127) / 255 = 128
        {0x80FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {0x00FFFFFFu, 0xFF123456u, 0xFF123456u},  // alpha 0 skipped
        {0xFF102030u, 0xFFFFFFFFu, 0xFF102030u},  // alpha 255 stored
        {0x01FF0000u, 0xFF0000FFu, 0xFF0100FEu},  // 255*1/255 = 1, 255*254/255 = 254
        {0x7F000000u, 0xFF646464u, 0xFF323232u},  // 100*128/255 truncates to 50
        {0x80FFFFFFu, 0x00000000u, 0xFF808080u},  // destination alpha ignored, result opaque
    };
    for (const Case& k : cases) {
        const uint32_t expect = k.out;
        Canvas c(1, 1);
        c.px[0] = k.dst;
        vt::drawImage(c.target(), c.s, &k.src, 1, 1, 0, 0, 0);
        EXPECT_EQ(c.px[0], expect) << std::hex << k.src << " over " << k.dst;
        EXPECT_EQ(vt::blendPixel(k.src, k.dst), expect);
    }
}

TEST(RasterImage, ClippedAndTranslatedRegion) {
    // A 4x4 image with distinct pixels, drawn translated and partly off the clip:
    // each visible target pixel shows the source pixel that lands there.
    std::vector<uint32_t> img(16);
    for (int i = 0; i < 16; ++i) img[i] = 0xFF000100u + i;
    Canvas c(8, 8);
    vt::translate(c.s, 2, 1);
    vt::setClip(c.s, 0, 0, 3, 10);  // target x in [2, 5)
    vt::drawImage(c.target(), c.s, img.data(), 4, 4, -1, 5, 0);  // target corner (1, 6)
    std::set<std::pair<int, int>> seen = c.inked();
    EXPECT_EQ(seen, rectPixels(2, 6, 5, 8));
    for (auto [x, y] : seen) EXPECT_EQ(c.at(x, y), img[(y - 6) * 4 + (x - 1)]);
}
