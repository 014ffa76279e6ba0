// ".rgba" header and length checks.
#include <gtest/gtest.h>

#include "RgbaFile.h"

namespace {

// The header is the width, then the height, each as a 32-bit little-endian value, followed by
// pixelBytes bytes of 0x7F.
std::vector<uint8_t> image(uint32_t w, uint32_t h, size_t pixelBytes) {
    std::vector<uint8_t> f = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24),
                              uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), uint8_t(h >> 24)};
    f.resize(8 + pixelBytes, 0x7F);
    return f;
}

}  // namespace

TEST(RgbaFile, AcceptsExactAndLongerFiles) {
    vt::RgbaView v;
    // 3 x 2 pixels at 4 bytes each is 24 bytes. The view points into this vector just past the
    // 8-byte header, so the vector must outlive it.
    auto exact = image(3, 2, 24);
    ASSERT_TRUE(vt::parseRgba(exact, v));
    EXPECT_EQ(v.width, 3);
    EXPECT_EQ(v.height, 2);
    EXPECT_EQ(v.pixels, exact.data() + 8);
    EXPECT_TRUE(vt::parseRgba(image(300, 2, 2400 + 5), v));  // width above 255: little-endian
    EXPECT_EQ(v.width, 300);
}

TEST(RgbaFile, RejectsShortAndEmptyImages) {
    vt::RgbaView v;
    EXPECT_FALSE(vt::parseRgba({}, v));
    EXPECT_FALSE(vt::parseRgba(std::vector<uint8_t>(7, 1), v));
    // 23 bytes is one short of the 24 that 3 x 2 needs.
    EXPECT_FALSE(vt::parseRgba(image(3, 2, 23), v));
    EXPECT_FALSE(vt::parseRgba(image(0, 0, 0), v));
    // 4 x 0xFFFFFFFF x 0xFFFFFFFF is about 2^66, more than a 64-bit size can hold, and only 16
    // bytes follow.
    EXPECT_FALSE(vt::parseRgba(image(0xFFFFFFFFu, 0xFFFFFFFFu, 16), v));
    uint32_t w = 1, h = 1;
    // Reading the header alone checks no size, so 0 x 0 is read even though parseRgba rejects it.
    EXPECT_TRUE(vt::readRgbaHeader(image(0, 0, 0), w, h));
    EXPECT_EQ(w, 0u);
}
