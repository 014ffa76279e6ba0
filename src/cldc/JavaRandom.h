// The 48-bit linear congruential generator of java.util.Random, as plain values.
#pragma once

#include <cstdint>

namespace vt {

// Java's generator with the same constants and derivations, so one seed
// gives the Java platform's sequence. The state is the 48-bit seed; the
// Random native keeps it in its heap object and hands it in each time.
struct JavaRandom {
    static constexpr int64_t kMultiplier = 0x5DEECE66DLL;
    static constexpr int64_t kIncrement = 0xB;
    static constexpr int64_t kMask = (int64_t(1) << 48) - 1;

    // The scrambled seed of Java's setSeed(value): (value AND mask) XOR the
    // multiplier. Random() passes the clock in milliseconds.
    static int64_t scramble(int64_t value);

    // One generator step; returns the top `bits` bits of the new seed
    // (bits 1..32), as Java's next(bits).
    static int32_t next(int64_t& seed, int bits);

    // nextInt(): 32 random bits as a signed int.
    static int32_t nextInt(int64_t& seed);

    // nextInt(n) for n > 0: uniform in [0, n). The caller rejects n <= 0.
    static int32_t nextInt(int64_t& seed, int32_t n);
};

}  // namespace vt
