// Java's 48-bit Random generator: sequences must equal the Java platform's for the same seed.
#include <gtest/gtest.h>

#include <vector>

#include "JavaRandom.h"

namespace vt {
namespace {

// Reference values printed by the Java platform's java.util.Random with
// `new Random(seed)`, which seeds exactly as JavaRandom::scramble(seed).
struct SequenceCase {
    int64_t seed;
    int32_t bound;  // 0: nextInt(), else nextInt(bound)
    std::vector<int32_t> expected;
};

const SequenceCase kSequences[] = {
    {42, 0, {-1170105035, 234785527, -1360544799, 205897768, 1325939940}},
    {-1, 0, {1155099827, 1887904451, 52699159, -1941176418}},
    {42, 10, {0, 3, 8, 4, 0, 5, 5, 8, 9, 3}},
    // A power of two takes the high-bits path.
    {42, 16, {11, 0, 10, 0, 4, 15, 4, 11}},
    {0, 1000000007, {569741353, 785505941, 516548029, 302116440, 368843508, 663681053}},
    // 2^30 + 1 rejects about half of all draws: exercises the retry loop.
    {123456789012345LL, 0x40000001, {185864260, 849765284, 146958768, 600863488}},
};

TEST(JavaRandomTest, SequencesMatchJava) {
    for (const SequenceCase& c : kSequences) {
        int64_t seed = JavaRandom::scramble(c.seed);
        for (size_t k = 0; k < c.expected.size(); ++k) {
            int32_t got = c.bound == 0 ? JavaRandom::nextInt(seed) : JavaRandom::nextInt(seed, c.bound);
            EXPECT_EQ(got, c.expected[k]) << "seed " << c.seed << " bound " << c.bound << " draw " << k;
        }
    }
}

TEST(JavaRandomTest, ScrambleKeepsFortyEightBits) {
    // The clock's bits above 48 are dropped before the XOR.
    EXPECT_EQ(JavaRandom::scramble(int64_t(1) << 48), JavaRandom::kMultiplier);
    EXPECT_EQ(JavaRandom::scramble(0), JavaRandom::kMultiplier);
}

TEST(JavaRandomTest, BoundOneAlwaysGivesZero) {
    int64_t seed = JavaRandom::scramble(7);
    for (int k = 0; k < 100; ++k) EXPECT_EQ(JavaRandom::nextInt(seed, 1), 0);
}

TEST(JavaRandomTest, BoundedValuesStayInRange) {
    int64_t seed = JavaRandom::scramble(99);
    for (int32_t bound : {2, 3, 7, 100, 0x7FFFFFFF}) {
        for (int k = 0; k < 1000; ++k) {
            int32_t v = JavaRandom::nextInt(seed, bound);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, bound);
        }
    }
}

}  // namespace
}  // namespace vt
