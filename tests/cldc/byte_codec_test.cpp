// Data stream byte codec: big-endian values, all-or-nothing fixed reads, the UTF length frame.
#include <gtest/gtest.h>

#include "ByteCodec.h"

namespace vt {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ByteCodecTest, AppendKeepsLowBytesMostSignificantFirst) {
    Bytes out;
    appendBigEndian(out, 0x12345, 2);          // writeShort(0x12345)
    appendBigEndian(out, 1, 1);                // writeBoolean(true)
    appendBigEndian(out, 0xFFFFFFFEu, 4);      // writeInt(-2)
    appendBigEndian(out, 0x0102030405060708ULL, 8);
    EXPECT_EQ(out, (Bytes{0x23, 0x45, 0x01, 0xFF, 0xFF, 0xFF, 0xFE,
                          1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ByteCodecTest, ShortReadConsumesNothing) {
    Bytes buf{0x00, 0x00, 0x01, 0x02, 0xAA, 0xBB, 0xCC};
    int32_t pos = 0;
    uint64_t v = 0;
    ASSERT_TRUE(readBigEndian(buf, pos, 4, v));
    EXPECT_EQ(v, 258u);
    EXPECT_EQ(pos, 4);
    // Three bytes left: an int read fails and the next byte read still gets the first.
    EXPECT_FALSE(readBigEndian(buf, pos, 4, v));
    EXPECT_EQ(pos, 4);
    ASSERT_TRUE(readBigEndian(buf, pos, 1, v));
    EXPECT_EQ(v, 0xAAu);
    // A position past the end has nothing left.
    pos = 100;
    EXPECT_FALSE(readBigEndian(buf, pos, 1, v));
}

TEST(ByteCodecTest, UtfFrameRoundTripAndLimit) {
    Bytes out;
    ASSERT_TRUE(appendUtfFrame(out, ""));
    EXPECT_EQ(out, (Bytes{0, 0}));
    ASSERT_TRUE(appendUtfFrame(out, "h\xC3\xA9"));
    EXPECT_EQ(out, (Bytes{0, 0, 0, 3, 'h', 0xC3, 0xA9}));

    int32_t pos = 0;
    std::string text = "x";
    ASSERT_TRUE(readUtfFrame(out, pos, text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(readUtfFrame(out, pos, text));
    EXPECT_EQ(text, "h\xC3\xA9");
    EXPECT_EQ(pos, 7);

    Bytes big;
    EXPECT_TRUE(appendUtfFrame(big, std::string(65535, 'a')));
    EXPECT_EQ(big.size(), 65537u);
    Bytes tooBig{9};
    EXPECT_FALSE(appendUtfFrame(tooBig, std::string(65536, 'a')));
    EXPECT_EQ(tooBig, Bytes{9});  // nothing written
}

TEST(ByteCodecTest, TruncatedUtfFrame) {
    // One byte: not even a length; nothing consumed.
    Bytes one{0x00};
    int32_t pos = 0;
    std::string text;
    EXPECT_FALSE(readUtfFrame(one, pos, text));
    EXPECT_EQ(pos, 0);
    // A length of 5 with 3 bytes behind it: the length is consumed, the bytes are not.
    Bytes cut{0x00, 0x05, 'a', 'b', 'c'};
    EXPECT_FALSE(readUtfFrame(cut, pos, text));
    EXPECT_EQ(pos, 2);
}

}  // namespace
}  // namespace vt
