// Live-set hash table: behaves like a set under heavy insert/erase churn.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "PtrSet.h"

namespace vt {
namespace {

const Object* fake(uint64_t n) { return reinterpret_cast<const Object*>(uintptr_t(n * 16)); }

TEST(PtrSet, MatchesStdSetUnderChurn) {
    PtrSet s;
    std::set<const Object*> model;
    std::mt19937_64 rng(42);
    for (int step = 0; step < 200000; ++step) {
        // A narrow key range forces long probe runs and wrap-around.
        const Object* p = fake(1 + rng() % 5000);
        if (rng() % 3 == 0) {
            EXPECT_EQ(s.erase(p), model.erase(p) == 1);
        } else {
            EXPECT_EQ(s.insert(p), model.insert(p).second);
        }
        if (step % 997 == 0) {
            ASSERT_EQ(s.size(), model.size());
            for (uint64_t k = 1; k <= 5000; k += 7)
                ASSERT_EQ(s.contains(fake(k)), model.count(fake(k)) == 1) << k;
        }
    }
}

TEST(PtrSet, NullAndEmpty) {
    PtrSet s;
    EXPECT_FALSE(s.contains(uint64_t(0)));
    EXPECT_FALSE(s.contains(fake(1)));
    EXPECT_FALSE(s.insert(nullptr));
    EXPECT_FALSE(s.erase(fake(1)));
    EXPECT_TRUE(s.insert(fake(1)));
    EXPECT_FALSE(s.contains(uint64_t(0)));
    s.clear();
    EXPECT_FALSE(s.contains(fake(1)));
    EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace vt
