// The object pool as the heap's registry: which addresses are objects, what
// walking the heap visits (also in the middle of a lazy sweep), and that a
// lazy sweep reuses the garbage's storage instead of growing the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "VM.h"
#include "VmTestSupport.h"

namespace vt {
namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { test::addCoreBuiltins(vm); }
    std::set<Object*> walked() const { return {vm.objects.begin(), vm.objects.end()}; }
    VM vm;
};

TEST_F(ObjectPoolTest, OnlyTheStartOfABlockInUseIsAnObject) {
    Array* small = vm.newArray('I', 4);
    Array* other = vm.newArray('I', 4);
    Array* large = vm.newArray('B', 4096);   // past the pooled sizes
    Str* text = vm.newStr(u"text");
    EXPECT_NE(small->poolClass, 0);
    EXPECT_EQ(large->poolClass, 0);
    for (Object* o : {static_cast<Object*>(small), static_cast<Object*>(other),
                      static_cast<Object*>(large), static_cast<Object*>(text)}) {
        uint64_t at = reinterpret_cast<uintptr_t>(o);
        EXPECT_TRUE(vm.liveSet.contains(at));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(o) % 8, 0u);
        // Inside the object, or not 8-byte aligned: not an object.
        EXPECT_FALSE(vm.liveSet.contains(at + 8));
        EXPECT_FALSE(vm.liveSet.contains(at + 1));
    }
    int local = 0;
    EXPECT_FALSE(vm.liveSet.contains(reinterpret_cast<uintptr_t>(&local) & ~uint64_t(7)));
    EXPECT_FALSE(vm.liveSet.contains(uint64_t(0)));
    // Past what a page has carved: not an object.
    uint64_t next = reinterpret_cast<uintptr_t>(other) + (reinterpret_cast<uintptr_t>(other) -
                                                          reinterpret_cast<uintptr_t>(small));
    EXPECT_FALSE(vm.liveSet.contains(next));

    EXPECT_EQ(walked(), (std::set<Object*>{small, other, large, text}));
    EXPECT_EQ(vm.objects.size(), 4u);
    EXPECT_EQ(vm.liveSet.size(), 4u);

    // Garbage is gone from both once swept, and its block is handed out again.
    vm.roots = {other, text};
    vm.gc();
    EXPECT_FALSE(vm.liveSet.contains(small));
    EXPECT_FALSE(vm.liveSet.contains(large));
    EXPECT_EQ(walked(), (std::set<Object*>{other, text}));
    EXPECT_EQ(vm.newArray('I', 4), small);
}

// Host code may walk the heap while a lazy sweep is under way: it sees the
// survivors, the garbage not swept yet and the objects made since, never a
// destroyed object.
TEST_F(ObjectPoolTest, WalkingDuringALazySweepSkipsDestroyedObjects) {
    std::vector<Object*> kept, garbage;
    for (int i = 0; i < 20000; ++i) {
        Object* o = i % 3 == 0 ? static_cast<Object*>(vm.newArray('I', 2 + i % 40))
                               : static_cast<Object*>(vm.newArray('B', i % 2000));
        (i % 5 == 0 ? kept : garbage).push_back(o);
    }
    vm.roots = kept;
    vm.allocatedBytes = vm.gcThreshold + 1;
    vm.maybeGC();
    ASSERT_TRUE(vm.sweeping);
    std::vector<Object*> fresh;
    for (int i = 0; i < 3000 && vm.sweeping; ++i) {
        fresh.push_back(vm.newArray('I', 2 + i % 40));
        if (i % 500 == 0) {
            std::set<Object*> seen = walked();
            EXPECT_EQ(seen.size(), vm.objects.size());
            for (Object* o : kept) EXPECT_TRUE(seen.count(o));
            for (Object* o : fresh) EXPECT_TRUE(seen.count(o));
            for (Object* o : seen) EXPECT_EQ(o->kind, Kind::ArrayKind);   // a destroyed one would not be
        }
    }
    vm.finishSweep();
    std::set<Object*> seen = walked();
    std::set<Object*> expected(kept.begin(), kept.end());
    expected.insert(fresh.begin(), fresh.end());
    EXPECT_EQ(seen, expected);
    vm.roots.clear();
}

// Garbage of the sizes being allocated is reused while the sweep is still
// under way: the pool does not grow to hold a second heap's worth.
TEST_F(ObjectPoolTest, ALazySweepReusesTheGarbageBeforeTakingPages) {
    auto churn = [&] {
        for (int i = 0; i < 30000; ++i) vm.newArray('I', 4 + i % 60);
    };
    churn();
    size_t pages = vm.pool.chunkBytes();
    vm.allocatedBytes = vm.gcThreshold + 1;
    vm.maybeGC();
    ASSERT_TRUE(vm.sweeping);
    churn();
    EXPECT_EQ(vm.pool.chunkBytes(), pages);
}

}  // namespace
}  // namespace vt
