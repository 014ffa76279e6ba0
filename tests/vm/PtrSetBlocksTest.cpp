// The live set's block bitmaps: neighbours in one block, alignment, blocks
// emptied and refilled, arbitrary lookups, and the table shrinking after mass
// erasure, against std::set.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "PtrSet.h"

namespace vt {
namespace {

const Object* at(uint64_t address) { return reinterpret_cast<const Object*>(uintptr_t(address)); }

TEST(PtrSetBlocks, NeighboursInOneBlockAndAlignment) {
    PtrSet s;
    const uint64_t base = 0x7f0000001000;
    EXPECT_TRUE(s.insert(at(base)));
    EXPECT_TRUE(s.insert(at(base + 4088)));   // last grain of the block
    EXPECT_TRUE(s.insert(at(base + 4096)));   // first of the next
    EXPECT_FALSE(s.insert(at(base + 4088)));
    EXPECT_EQ(s.size(), 3u);
    struct Probe {
        uint64_t value;
        bool member;
    } probes[] = {{base, true},        {base + 8, false},     {base + 4088, true}, {base + 4096, true},
                  {base + 4104, false}, {base - 8, false},     {base + 1, false},   {base + 4, false},
                  {base + 4092, false}, {~uint64_t(0) - 7, false}, {8, false},       {0, false}};
    for (const Probe& p : probes) EXPECT_EQ(s.contains(p.value), p.member) << std::hex << p.value;
    EXPECT_FALSE(s.insert(at(base + 12)));    // not 8-byte aligned: never a member
    EXPECT_FALSE(s.erase(at(base + 8)));

    // Emptying a block drops it; its neighbour block is still found.
    EXPECT_TRUE(s.erase(at(base)));
    EXPECT_TRUE(s.erase(at(base + 4088)));
    EXPECT_TRUE(s.contains(at(base + 4096)));
    EXPECT_FALSE(s.contains(at(base)));
    EXPECT_TRUE(s.insert(at(base + 16)));
    EXPECT_TRUE(s.contains(at(base + 16)));
    EXPECT_EQ(s.size(), 2u);
}

// Clustered and scattered addresses, heavy erasure with blocks emptied and
// refilled, periodic shrinking: always the same members as the model.
TEST(PtrSetBlocks, MatchesStdSetAcrossManyBlocks) {
    PtrSet s;
    std::set<uint64_t> model;
    std::mt19937_64 rng(7);
    auto pick = [&] {
        // Half in a 1 MiB heap-like region (few blocks, dense bitmaps), half
        // anywhere in a 64 GiB range (one member per block).
        return rng() % 2 ? 0x555500000000 + (rng() % (1 << 17)) * 8 : 0x7f0000000000 + (rng() % (1ull << 33)) * 8;
    };
    for (int step = 0; step < 300000; ++step) {
        uint64_t v = pick();
        if (rng() % 5 < 2) {
            EXPECT_EQ(s.erase(at(v)), model.erase(v) == 1);
        } else {
            EXPECT_EQ(s.insert(at(v)), model.insert(v).second);
        }
        if (step % 50000 == 49999) {
            // Drop most members, then shrink.
            for (auto it = model.begin(); it != model.end();) {
                if (rng() % 10) {
                    ASSERT_TRUE(s.erase(at(*it)));
                    it = model.erase(it);
                } else {
                    ++it;
                }
            }
            s.shrinkToFit();
        }
        if (step % 4999 == 0) {
            ASSERT_EQ(s.size(), model.size());
            for (uint64_t m : model) ASSERT_TRUE(s.contains(m));
            for (int k = 0; k < 200; ++k) {
                uint64_t q = pick();
                ASSERT_EQ(s.contains(q), model.count(q) == 1);
            }
        }
    }
}

TEST(PtrSetBlocks, TableShrinksAfterMassErasure) {
    PtrSet s;
    for (uint64_t i = 1; i <= 100000; ++i) ASSERT_TRUE(s.insert(at(i * 4096)));
    EXPECT_GE(s.tableSlots(), 200000u);
    for (uint64_t i = 11; i <= 100000; ++i) ASSERT_TRUE(s.erase(at(i * 4096)));
    // The first call keeps room for the peak just passed (a heap refilling
    // the same way would regrow the table); the next one gives it back.
    s.shrinkToFit();
    EXPECT_GE(s.tableSlots(), 200000u);
    s.shrinkToFit();
    EXPECT_LE(s.tableSlots(), 64u);
    for (uint64_t i = 1; i <= 10; ++i) EXPECT_TRUE(s.contains(at(i * 4096)));
    EXPECT_EQ(s.size(), 10u);
}

}  // namespace
}  // namespace vt
