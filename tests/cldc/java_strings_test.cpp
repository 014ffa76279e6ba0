// String rules without a VM: compareTo's -1/+1 ordering, trim, ASCII-only case mapping.
#include <gtest/gtest.h>

#include "JavaStrings.h"

namespace vt {
namespace {

TEST(JavaStringsTest, CompareGivesSignAtFirstDifferenceElseLengthDifference) {
    struct Case {
        std::u16string a, b;
        int32_t expected;
    } cases[] = {
        {u"az", u"aa", 1},           // 0x7A against 0x61: 1, not 25
        {u"aa", u"az", -1},
        {u"abcdef", u"abc", 3},      // a string and its own 3-character prefix
        {u"abc", u"abcdef", -3},
        {u"", u"", 0},
        {u"same", u"same", 0},
        {u"\uFFFF", u"a", 1},        // code units compare unsigned
        {u"b", u"abcdef", 1},        // the first difference wins over length
    };
    for (const Case& c : cases) EXPECT_EQ(compareStrings(c.a, c.b), c.expected);
}

TEST(JavaStringsTest, TrimDropsControlAndSpaceOnly) {
    EXPECT_EQ(trimmed(u" \t\r\n x y \x1F"), u"x y");
    EXPECT_EQ(trimmed(u"   "), u"");
    EXPECT_EQ(trimmed(u""), u"");
    EXPECT_EQ(trimmed(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");   // no-break space is above 32
}

TEST(JavaStringsTest, CaseMappingIsAsciiOnly) {
    EXPECT_EQ(asciiUpper(u"az@[`{AZ09"), u"AZ@[`{AZ09");
    EXPECT_EQ(asciiLower(u"AZ@[`{az09"), u"az@[`{az09");
    EXPECT_EQ(asciiUpper(u"ação"), u"AçãO");
    EXPECT_EQ(asciiLower(u"ÁÉ É"), u"ÁÉ É");
}

}  // namespace
}  // namespace vt
