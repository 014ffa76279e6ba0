// BMP screenshot header and file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "ScratchDir.h"
#include "screenshot.h"

namespace {

// The cast keeps the last byte's shift by 24 out of the sign bit of int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

}  // namespace

// The header is 54 bytes. The file size is 240 × 320 × 4 + 54 = 307254, with 32 bits per pixel in
// one plane. A negative height stores the rows top-down.
TEST(Screenshot, HeaderOfPortraitScreen) {
    auto h = vt::bmpHeader(240, 320);
    EXPECT_EQ(h[0], 'B');
    EXPECT_EQ(h[1], 'M');
    EXPECT_EQ(le32(&h[2]), 307254u);
    EXPECT_EQ(le32(&h[6]), 0u);
    EXPECT_EQ(le32(&h[10]), 54u);
    EXPECT_EQ(le32(&h[14]), 40u);
    EXPECT_EQ(static_cast<int32_t>(le32(&h[18])), 240);
    EXPECT_EQ(static_cast<int32_t>(le32(&h[22])), -320);
    EXPECT_EQ(h[26] | h[27] << 8, 1);
    EXPECT_EQ(h[28] | h[29] << 8, 32);
    for (int i = 30; i < 54; ++i) EXPECT_EQ(h[i], 0) << i;
}

// Each pixel is written as its 32-bit value in little-endian order. 0x80AABBCC becomes CC BB AA
// 80, and the expected size is 568 × 320 × 4 + 54 = 727094. The read buffer is 100 bytes larger,
// so extra bytes in the file would show in n.
TEST(Screenshot, WideScreenFileHoldsPixelsAsInMemory) {
    std::vector<uint32_t> pixels(568 * 320, 0xFF102030u);
    pixels[0] = 0x80AABBCCu;
    vt::test::ScratchDir dir("screenshot");
    std::string path = dir / "shot.bmp";
    ASSERT_TRUE(vt::writeScreenshot(path, pixels.data(), 568, 320));
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> bytes(568 * 320 * 4 + 100);
    size_t n = fread(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    ASSERT_EQ(n, 568u * 320u * 4u + 54u);
    EXPECT_EQ(le32(&bytes[2]), n);
    EXPECT_EQ(static_cast<int32_t>(le32(&bytes[22])), -320);
    EXPECT_EQ(bytes[54], 0xCC);  // B, G, R, A of the first pixel
    EXPECT_EQ(bytes[57], 0x80);
}

TEST(Screenshot, UnwritablePathFails) {
    uint32_t px = 0;
    EXPECT_FALSE(vt::writeScreenshot("/nonexistent-dir/x.bmp", &px, 1, 1));
}

// Only the first two frames, the last one and the count are checked: 41 frames from 1 to 1200, and
// none from 1201 to 1300.
TEST(Screenshot, Schedule) {
    std::vector<int> frames;
    for (int n = 1; n <= 1300; ++n)
        if (vt::isScreenshotFrame(n)) frames.push_back(n);
    EXPECT_EQ(frames.front(), 1);
    EXPECT_EQ(frames[1], 30);
    EXPECT_EQ(frames.back(), 1200);
    EXPECT_EQ(frames.size(), 41u);
    EXPECT_EQ(vt::screenshotName(30), "screenshot_frame_30.bmp");
}
