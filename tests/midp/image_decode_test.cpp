// Image decoding: pixel order, formats, damaged bytes and oversized headers.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "ImageDecode.h"

namespace {

// Write callback for stb_image_write: each call appends `size` bytes to the std::vector passed as
// context, so the whole encoded file builds up in order.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// Encodes w x h pixels of `comp` 8-bit channels as PNG.
std::vector<uint8_t> encodePng(int w, int h, int comp, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    // A stride of w * comp packs the rows with no padding; the write result is only checked with
    // EXPECT, so the vector is returned even when encoding fails.
    EXPECT_NE(stbi_write_png_to_func(appendBytes, &out, w, h, comp, data.data(), w * comp), 0);
    return out;
}

std::vector<uint8_t> blankPng(int w, int h) {
    // All-zero RGBA gives a fully transparent black image; the byte count is computed in size_t,
    // so the long thin images of the size tests are sized correctly.
    return encodePng(w, h, 4, std::vector<uint8_t>(size_t(w) * h * 4, 0));
}

// Overwrites the size in a PNG's IHDR chunk (stb_image does not check chunk CRCs).
void setPngSize(std::vector<uint8_t>& png, uint32_t w, uint32_t h) {
    // IHDR stores width then height as big-endian 32-bit values, so 60000 (0xEA60) becomes the
    // bytes 00 00 EA 60.
    const uint8_t bytes[8] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                              uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h)};
    // The 8-byte signature and the 4-byte chunk length put the IHDR tag at offset 12 and the size
    // at offsets 16 to 23, so at least 24 bytes are needed.
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ(std::memcmp(&png[12], "IHDR", 4), 0);
    std::memcpy(&png[16], bytes, 8);
}

}  // namespace

TEST(ImageDecode, RgbaPngBecomesArgb) {
    // 2x1: a half-transparent red and an opaque blue-green.
    const std::vector<uint8_t> png = encodePng(2, 1, 4, {0xFF, 0x00, 0x00, 0x80, 0x00, 0x40, 0xC0, 0xFF});
    vt::DecodedImage img;
    ASSERT_TRUE(vt::decodeImage(png.data(), png.size(), img));
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.height, 1);
    // Pixels come out as 0xAARRGGBB: red 0xFF with alpha 0x80 gives 0x80FF0000, and R=00, G=40,
    // B=C0 at alpha FF gives 0xFF0040C0.
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0x80FF0000u, 0xFF0040C0u}));
}

TEST(ImageDecode, RowOrderAndOpaqueFormats) {
    // 1x2 RGB: rows top first, alpha filled in as opaque.
    const std::vector<uint8_t> png = encodePng(1, 2, 3, {1, 2, 3, 4, 5, 6});
    vt::DecodedImage img;
    ASSERT_TRUE(vt::decodeImage(png.data(), png.size(), img));
    // Alpha is set to 0xFF and R, G, B keep the lower three bytes; the first entry is the top row
    // {1, 2, 3}.
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFF010203u, 0xFF040506u}));

    // JPEG too (lossy: only roughly the colour).
    std::vector<uint8_t> jpg;
    const std::vector<uint8_t> grey(8 * 8 * 3, 0x80);
    ASSERT_NE(stbi_write_jpg_to_func(appendBytes, &jpg, 8, 8, 3, grey.data(), 90), 0);
    ASSERT_TRUE(vt::decodeImage(jpg.data(), jpg.size(), img));
    ASSERT_EQ(img.pixels.size(), 64u);
    // The low byte is blue; JPEG rounding may shift 0x80 slightly, so a tolerance of 4 is allowed,
    // while alpha must still be exactly opaque.
    EXPECT_NEAR(int(img.pixels[0] & 0xFF), 0x80, 4);
    EXPECT_EQ(img.pixels[0] >> 24, 0xFFu);
}

// Only PNG and JPEG are decoded: every other format stb_image knows is a
// decode failure, even when whole and valid.
TEST(ImageDecode, OtherFormatsAreRefused) {
    const uint8_t px[] = {9, 8, 7};
    std::vector<uint8_t> bmp, tga;
    ASSERT_NE(stbi_write_bmp_to_func(appendBytes, &bmp, 1, 1, 3, px), 0);
    ASSERT_NE(stbi_write_tga_to_func(appendBytes, &tga, 1, 1, 3, px), 0);
    // An 18-byte uncompressed TGA header claiming 4096 x 4096 and no pixels.
    const std::vector<uint8_t> tgaHeader = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10, 0x00, 0x10, 32, 8};
    auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    // The GIF literal is given an explicit length of 35 because it holds NUL bytes that would
    // otherwise end the string.
    const std::vector<uint8_t> others[] = {
        bmp, tga, tgaHeader,
        bytes(std::string("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\x01\0\x01\0\0\x02\x02D\x01\0;", 35)),
        bytes("P6 1 1 255\n\x01\x02\x03"),
        bytes("P5 2 1 255\n\x10\x20"),
    };
    for (const std::vector<uint8_t>& data : others) {
        vt::DecodedImage img;
        EXPECT_FALSE(vt::decodeImage(data.data(), data.size(), img)) << data.size() << " bytes";
        EXPECT_TRUE(img.pixels.empty());
    }

    // The seven-byte prefix of the PNG signature is not enough, while FF D8 passes even after
    // extra 0xFF fill bytes; FF FF alone or the reversed D8 FF does not.
    struct Case {
        std::vector<uint8_t> start;
        bool accepted;
    } cases[] = {
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, true},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, false},
        {{0xFF, 0xD8}, true},
        {{0xFF, 0xFF, 0xFF, 0xD8, 0xFF}, true},
        {{0xD8, 0xFF}, false},
        {{0xFF, 0xFF}, false},
        {{'B', 'M'}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(vt::isPngOrJpeg(c.start.data(), c.start.size()), c.accepted);
}

TEST(ImageDecode, DamagedBytesFailAndLeaveOutputAlone) {
    std::vector<uint8_t> png = blankPng(4, 4);
    // Half the file ends inside the compressed data, so a header that parses is not enough for
    // success.
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    vt::DecodedImage img;
    img.width = 7;
    EXPECT_FALSE(vt::decodeImage(truncated.data(), truncated.size(), img));
    EXPECT_FALSE(vt::decodeImage(garbage.data(), garbage.size(), img));
    // Zero length and a null pointer with a nonzero length must both fail without the buffer being
    // read.
    EXPECT_FALSE(vt::decodeImage(png.data(), 0, img));
    EXPECT_FALSE(vt::decodeImage(nullptr, 10, img));
    // The width preset to 7 shows that failed decodes leave the output fields untouched.
    EXPECT_EQ(img.width, 7);
    EXPECT_TRUE(img.pixels.empty());
}

TEST(ImageDecode, SizeBoundIsInclusive) {
    struct Case {
        int w, h;
        bool ok;
    };
    // Exactly kMaxImageDimension on either axis decodes, and one more on either axis fails, so
    // each side is bounded separately and inclusively.
    const Case cases[] = {{vt::kMaxImageDimension, 1, true},
                          {1, vt::kMaxImageDimension, true},
                          {vt::kMaxImageDimension + 1, 1, false},
                          {1, vt::kMaxImageDimension + 1, false}};
    for (const Case& k : cases) {
        const std::vector<uint8_t> png = blankPng(k.w, k.h);
        vt::DecodedImage img;
        EXPECT_EQ(vt::decodeImage(png.data(), png.size(), img), k.ok) << k.w << "x" << k.h;
        if (k.ok) {
            EXPECT_EQ(img.pixels.size(), size_t(k.w) * k.h);
        }
    }
}

TEST(ImageDecode, HostileHeaderRefusedBeforeDecoding) {
    // A few hundred bytes claiming 60000 x 60000 pixels (over 13 GiB decoded).
    std::vector<uint8_t> png = blankPng(1, 1);
    // Only the header is rewritten and the image data still holds one pixel, so the claimed size
    // alone must cause the refusal.
    setPngSize(png, 60000, 60000);
    vt::DecodedImage img;
    EXPECT_FALSE(vt::decodeImage(png.data(), png.size(), img));

    // A width of 0x7FFFFFFF is over the bound even with a height of 1, and pixels stays empty
    // after both failures.
    setPngSize(png, 0x7FFFFFFF, 1);
    EXPECT_FALSE(vt::decodeImage(png.data(), png.size(), img));
    EXPECT_TRUE(img.pixels.empty());
}
