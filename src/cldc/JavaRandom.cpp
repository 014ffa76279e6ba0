// The 48-bit linear congruential generator of java.util.Random.
#include "JavaRandom.h"

namespace vt {

int64_t JavaRandom::scramble(int64_t value) {
    return (value & kMask) ^ kMultiplier;
}

int32_t JavaRandom::next(int64_t& seed, int bits) {
    // Unsigned arithmetic: the product wraps, and only the low 48 bits count.
    uint64_t s = (uint64_t(seed) * uint64_t(kMultiplier) + uint64_t(kIncrement)) & uint64_t(kMask);
    seed = int64_t(s);
    return int32_t(uint32_t(s >> (48 - bits)));
}

int32_t JavaRandom::nextInt(int64_t& seed) {
    return next(seed, 32);
}

int32_t JavaRandom::nextInt(int64_t& seed, int32_t n) {
    if ((n & -n) == n) {
        // Power of two: take the high bits, which are the most random ones.
        return int32_t((int64_t(n) * int64_t(next(seed, 31))) >> 31);
    }
    int32_t bits;
    int32_t val;
    do {
        bits = next(seed, 31);
        val = bits % n;
        // Reject the last, incomplete run of n values: bits - val + (n - 1)
        // overflows below zero exactly there (32-bit wrap-around, as in Java).
    } while (int32_t(uint32_t(bits) - uint32_t(val) + uint32_t(n - 1)) < 0);
    return val;
}

}  // namespace vt
