// Integer text rules: parseInt with the C parser's rules and 32-bit range, decimal output.
#include <gtest/gtest.h>

#include <climits>

#include "JavaInt.h"

namespace vt {
namespace {

struct ParseCase {
    const char* text;
    int radix;
    bool ok;
    int32_t value;
};

const ParseCase kParseCases[] = {
    {"12", 10, true, 12},
    {"12abc", 10, true, 12},          // stops at the first non-digit
    {"12 34", 10, true, 12},
    {" \t\n42", 10, true, 42},        // leading white space
    {"+7", 10, true, 7},
    {"-0", 10, true, 0},
    {"2147483647", 10, true, INT_MAX},
    {"-2147483648", 10, true, INT_MIN},
    {"2147483648", 10, false, 0},     // fits a C long, not an int
    {"-2147483649", 10, false, 0},
    {"99999999999999999999999", 10, false, 0},  // overflows the C long too
    {"abc", 10, false, 0},
    {"", 10, false, 0},
    {"-", 10, false, 0},
    {" ", 10, false, 0},
    {"ff", 16, true, 255},
    {"0x1A", 16, true, 26},           // the C parser takes the prefix in base 16
    {"0x1A", 0, true, 26},            // and guesses the base with radix 0
    {"017", 0, true, 15},
    {"102", 2, true, 2},
    {"zz", 36, true, 1295},
    {"7fffffff", 16, true, INT_MAX},
    {"80000000", 16, false, 0},
    {"5", 1, false, 0},               // radices the C parser refuses
    {"5", 37, false, 0},
};

TEST(JavaIntTest, ParseFollowsCRulesWithin32Bits) {
    for (const ParseCase& c : kParseCases) {
        std::optional<int32_t> got = parseJavaInt(c.text, c.radix);
        EXPECT_EQ(got.has_value(), c.ok) << '"' << c.text << "\" radix " << c.radix;
        if (got && c.ok) {
            EXPECT_EQ(*got, c.value) << '"' << c.text << "\" radix " << c.radix;
        }
    }
}

TEST(JavaIntTest, EmbeddedNulEndsTheText) {
    EXPECT_EQ(parseJavaInt(std::string("34\0" "5", 4), 10), 34);
}

TEST(JavaIntTest, DecimalText) {
    EXPECT_EQ(decimalText(0), u"0");
    EXPECT_EQ(decimalText(-1), u"-1");
    EXPECT_EQ(decimalText(INT_MAX), u"2147483647");
    EXPECT_EQ(decimalText(INT_MIN), u"-2147483648");
}

}  // namespace
}  // namespace vt
