// ARGB int blocks: the array range check, drawRGB, getRGB and createRGBImage pixels.
#include <gtest/gtest.h>

#include <vector>

#include "PixelBlocks.h"

// A block touches elements offset + row * scan + col for row in [0, h) and col in [0, w). For the
// exact fit that is 0 + 2 * 4 + 3 = 11, the last index of 12.
TEST(PixelBlocks, RangeCheck) {
    struct Case {
        const char* what;
        // The array length is int64_t, while offset, scan and the block size are the int32_t
        // values passed from Java.
        int64_t length;
        int32_t offset, scan, w, h;
        bool ok;
    };
    // In "negative scan from the last row", rows start at 8, 4 and 0, all inside 12. Starting at 4
    // instead reaches -4. In "zero scan repeats a row", every row reads elements 0..3. The huge
    // cases overflow 32-bit index arithmetic.
    const Case cases[] = {
        {"exact fit", 12, 0, 4, 4, 3, true},
        {"one too many rows", 12, 0, 4, 4, 4, false},
        {"offset pushes past end", 12, 1, 4, 4, 3, false},
        {"scan wider than w, last row short", 10, 0, 4, 2, 3, true},
        {"negative offset", 12, -1, 4, 4, 3, false},
        {"negative scan from the last row", 12, 8, -4, 4, 3, true},
        {"negative scan runs below zero", 12, 4, -4, 4, 3, false},
        {"zero scan repeats a row", 4, 0, 0, 4, 100, true},
        {"empty block ignores offset", 0, -50, 7, 0, 5, true},
        {"negative width touches nothing", 0, 99, 7, -3, 5, true},
        {"huge sizes do not overflow", 100, 0, INT32_MAX, 2, 2, false},
        {"huge negative scan", 100, 50, INT32_MIN, 1, 2, false},
        {"width beyond int range of indices", 100, INT32_MAX, 1, 2, 1, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(vt::rgbBlockInRange(k.length, k.offset, k.scan, k.w, k.h), k.ok) << k.what;
}

TEST(PixelBlocks, DrawRgbOpaqueAndAlpha) {
    // A black 4x3 target; the clip is set to the whole target.
    std::vector<uint32_t> px(4 * 3, 0xFF000000u);
    vt::PixelTarget t{px.data(), 4, 3};
    vt::GfxState s;
    s.cw = 4;
    s.ch = 3;
    // Source rows of 3 values; the block is 2x2 starting at offset 1.
    const uint32_t rgb[] = {0, 0x00112233u, 0x80FFFFFFu, 0, 0x00445566u, 0xFF010203u};
    // Arguments are offset 1, scanlength 3, x 1, y 1, w 2, h 2 and processAlpha. Rows read
    // elements 1..2 and 4..5 and land at (1, 1)..(2, 2). Without alpha processing, each alpha is
    // forced to 0xFF.
    vt::drawRgb(t, s, rgb, 1, 3, 1, 1, 2, 2, false);
    EXPECT_EQ(px[1 * 4 + 1], 0xFF112233u);
    EXPECT_EQ(px[1 * 4 + 2], 0xFFFFFFFFu);
    EXPECT_EQ(px[2 * 4 + 1], 0xFF445566u);
    EXPECT_EQ(px[2 * 4 + 2], 0xFF010203u);

    px.assign(px.size(), 0xFF000000u);
    vt::drawRgb(t, s, rgb, 1, 3, 1, 1, 2, 2, true);
    EXPECT_EQ(px[1 * 4 + 1], 0xFF000000u);  // alpha 0 skipped
    EXPECT_EQ(px[1 * 4 + 2], 0xFF808080u);  // blended
    EXPECT_EQ(px[2 * 4 + 1], 0xFF000000u);
    EXPECT_EQ(px[2 * 4 + 2], 0xFF010203u);
}

TEST(PixelBlocks, DrawRgbNegativeScanClipAndTranslate) {
    // Zeroed, so untouched pixels stay 0 while drawn ones carry alpha 0xFF.
    std::vector<uint32_t> px(4 * 4, 0);
    vt::PixelTarget t{px.data(), 4, 4};
    vt::GfxState s;
    s.cw = 4;
    s.ch = 4;
    vt::translate(s, 1, 0);
    vt::setClip(s, 0, 0, 2, 4);  // target x in [1, 3)
    // scanlength -3 from offset 3: row 0 reads {D, E, F}, row 1 reads {A, B, C}.
    const uint32_t rgb[] = {0xA, 0xB, 0xC, 0xD, 0xE, 0xF};
    // The block spans elements 0..5, so it passes the same check the natives apply.
    ASSERT_TRUE(vt::rgbBlockInRange(6, 3, -3, 3, 2));
    vt::drawRgb(t, s, rgb, 3, -3, -1, 0, 3, 2, false);
    // Caller x -1..1 is target x 0..2; target 0 is outside the clip.
    EXPECT_EQ(px, (std::vector<uint32_t>{0, 0xFF00000Eu, 0xFF00000Fu, 0,
                                         0, 0xFF00000Bu, 0xFF00000Cu, 0,
                                         0, 0, 0, 0,
                                         0, 0, 0, 0}));
}

TEST(PixelBlocks, ReadRgbLeavesOutsideElementsUnchanged) {
    const uint32_t img[] = {0x11, 0x22, 0x33, 0x44};  // 2x2
    std::vector<uint32_t> out(8, 0xEE);
    // x = -1 over a 2-wide image: element 0 untouched, element 1 gets pixel (0, 0).
    vt::readRgb(img, 2, 2, out.data(), 0, 3, -1, 0, 3, 2);
    EXPECT_EQ(out, (std::vector<uint32_t>{0xEE, 0x11, 0x22, 0xEE, 0x33, 0x44, 0xEE, 0xEE}));

    std::vector<uint32_t> below(4, 0xEE);
    // Starting at y = 1, row 0 reads image row 1 and row 1 falls below the image, leaving elements
    // 2 and 3 unchanged.
    vt::readRgb(img, 2, 2, below.data(), 0, 2, 0, 1, 2, 2);
    EXPECT_EQ(below, (std::vector<uint32_t>{0x33, 0x44, 0xEE, 0xEE}));

    std::vector<uint32_t> none(4, 0xEE);
    // A block entirely outside the image, and a zero-width block, leave the output unchanged.
    vt::readRgb(img, 2, 2, none.data(), 0, 2, 5, 5, 2, 2);
    vt::readRgb(img, 2, 2, none.data(), 0, 2, 0, 0, 0, 2);
    EXPECT_EQ(none, std::vector<uint32_t>(4, 0xEE));
}

TEST(PixelBlocks, CreateRgbImagePixels) {
    const uint32_t rgb[] = {0x00123456u, 0x80ABCDEFu, 0x99999999u};
    // Only the requested count of 2 values is converted; the third is never read.
    EXPECT_EQ(vt::rgbToImagePixels(rgb, 2, false), (std::vector<uint32_t>{0xFF123456u, 0xFFABCDEFu}));
    EXPECT_EQ(vt::rgbToImagePixels(rgb, 2, true), (std::vector<uint32_t>{0x00123456u, 0x80ABCDEFu}));
}
