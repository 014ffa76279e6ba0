// Image decoding of hostile bytes that the packaged stb_image would mishandle.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ImageDecode.h"

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

std::vector<uint8_t> grayJpeg(int w, int h) {
    std::vector<uint8_t> pixels(size_t(w) * h * 3, 0x80), out;
    EXPECT_NE(stbi_write_jpg_to_func(appendBytes, &out, w, h, 3, pixels.data(), 90), 0);
    return out;
}

}  // namespace

// A Huffman table declaring more than 256 codes would make the decoder write
// past its tables; such a JPEG is refused, wherever the table sits, while
// the same file with sane tables still decodes.
TEST(ImageDecodeGuard, JpegHuffmanTableWithTooManyCodesIsRefused) {
    const std::vector<uint8_t> jpeg = grayJpeg(8, 8);
    vt::DecodedImage ok;
    ASSERT_TRUE(vt::decodeImage(jpeg.data(), jpeg.size(), ok));
    EXPECT_EQ(ok.width, 8);
    EXPECT_FALSE(vt::hasOverlongJpegHuffmanTable(jpeg.data(), jpeg.size()));

    size_t tables = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC4) continue;
        ++tables;
        std::vector<uint8_t> bad = jpeg;
        // The 16 code counts follow the length (2 bytes) and the class/id byte.
        std::fill(bad.begin() + long(i) + 5, bad.begin() + long(i) + 21, uint8_t(17));  // 272 codes
        EXPECT_TRUE(vt::hasOverlongJpegHuffmanTable(bad.data(), bad.size())) << "table at " << i;
        vt::DecodedImage out;
        out.width = -1;
        EXPECT_FALSE(vt::decodeImage(bad.data(), bad.size(), out)) << "table at " << i;
        EXPECT_EQ(out.width, -1);
    }
    EXPECT_GT(tables, 0u);

    // The same counts in a file that is not a JPEG are left to the decoder.
    const uint8_t notJpeg[] = {0x89, 'P', 'N', 'G', 0xFF, 0xC4, 0x00, 0x13, 0x00, 17, 17, 17, 17,
                               17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17};
    EXPECT_FALSE(vt::hasOverlongJpegHuffmanTable(notJpeg, sizeof notJpeg));
}

// Binary PGM/PPM headers whose numbers do not fit an int, or with 16-bit
// samples, are refused; others are left to the decoder, as are digits in the
// pixel data.
TEST(ImageDecodeGuard, PnmHeadersTheDecoderMishandles) {
    auto hazard = [](const std::string& s) {
        return vt::hasUnsafePnmHeader(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    EXPECT_TRUE(hazard("P5 2147483648 1 255\n\x01"));
    EXPECT_TRUE(hazard("P6\n# comment\n1 1 99999999999\n\x01\x02\x03"));
    EXPECT_TRUE(hazard("P6 1 1 256\n\x01\x02\x03\x04\x05\x06"));
    EXPECT_TRUE(hazard("P5 1 1 65535\n\x01\x02"));
    EXPECT_TRUE(hazard("P5\t1\r\n#x\n77777777777 255 "));
    EXPECT_FALSE(hazard("P5 2147483647 2147483647 255\n\x01"));
    EXPECT_FALSE(hazard("P6 1 1 1\n\x01\x01\x00"));
    EXPECT_FALSE(hazard("P5 2 1 255\n99999999999999"));
    EXPECT_FALSE(hazard("P3 99999999999 1 255\n"));  // text PNM: not read by the decoder
    EXPECT_FALSE(hazard("P5 9999999999"));           // the last byte is never read as a digit

    vt::DecodedImage out;
    const std::string huge = "P5 2147483648 1 255\n\x10";
    EXPECT_FALSE(vt::decodeImage(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), out));
}

// A PNG whose image-data chunk claims more bytes than the file holds is
// refused before the decoder sizes a buffer by that claim; whole PNGs are not.
TEST(ImageDecodeGuard, PngImageDataLongerThanTheFileIsRefused) {
    std::vector<uint8_t> png;
    std::vector<uint8_t> pixels(4 * 4 * 4, 0x7F);
    ASSERT_NE(stbi_write_png_to_func(appendBytes, &png, 4, 4, 4, pixels.data(), 16), 0);
    EXPECT_FALSE(vt::hasOversizedPngData(png.data(), png.size()));
    vt::DecodedImage out;
    ASSERT_TRUE(vt::decodeImage(png.data(), png.size(), out));

    const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, png.end());
    std::vector<uint8_t> bad = png;
    const size_t at = size_t(idat - png.begin()) - 4;
    bad[at] = 0x3F;  // length 0x3F00xxxx: about 1 GiB
    EXPECT_TRUE(vt::hasOversizedPngData(bad.data(), bad.size()));
    EXPECT_FALSE(vt::decodeImage(bad.data(), bad.size(), out));
}
