// UTF-8 / UTF-16 conversion: the cut-off, stray-byte and surrogate rules.
#include <gtest/gtest.h>

#include "VM.h"

namespace vt {
namespace {

TEST(Strings, FromUtf8) {
    struct Case {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"A\xC3", {0x41, 0xC3}},                       // two-byte lead cut off by the end
        {"\xC3\xA9", {0xE9}},                          // é
        {"\xE2\x82\xAC", {0x20AC}},                    // €
        {"\xE2\x82", {0xE2, 0x82}},                    // three-byte lead cut off
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},        // U+1F600 as a surrogate pair
        {"\xF0\x9F\x98", {0xF0, 0x9F, 0x98}},          // four-byte lead cut off
        {std::string("\xC0\x80", 2), {0x0000}},        // modified UTF-8 NUL
        {std::string("a\0b", 3), {0x61, 0x00, 0x62}},
        {"\x80x", {0x80, 0x78}},                       // stray continuation byte
        {"\xF8\xFF", {0xF8, 0xFF}},
        {"\xED\xA0\x80", {0xD800}},                    // encoded lone surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(fromUtf8(c.in), c.out) << c.in;
}

TEST(Strings, ToUtf8) {
    struct Case {
        std::u16string in;
        std::string out;
    } cases[] = {
        {{0xD800}, "\xED\xA0\x80"},                    // lone high surrogate: three bytes
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {{0xDE00, 0xD83D}, "\xED\xB8\x80\xED\xA0\xBD"}, // reversed pair: two lone surrogates
        {{0x0000}, std::string("\0", 1)},
        {{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}, "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
    };
    for (const Case& c : cases) EXPECT_EQ(toUtf8(c.in), c.out);
}

TEST(Strings, RoundTripOfEveryBmpUnitAndPair) {
    std::u16string all;
    for (uint32_t u = 0; u <= 0xFFFF; ++u) all += char16_t(u);
    all += u"\xD83D\xDE00";
    // Lone surrogates survive too: three-byte form both ways.
    EXPECT_EQ(fromUtf8(toUtf8(all)), all);
}

}  // namespace
}  // namespace vt
