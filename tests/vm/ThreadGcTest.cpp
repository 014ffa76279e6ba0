// The collector with game threads and over long runs: a sleeping thread's
// stack is a root until the thread ends, memory stays bounded through a long
// allocation loop, and the threshold follows the live size.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "InterpSession.h"
#include "VmTestSupport.h"

namespace vt {
namespace {

Value& staticOf(VM& vm, const std::string& cls, const std::string& key) {
    ClassInfo* c = vm.mustClass(cls);
    FieldInfo* f = vm.findField(c, key);
    EXPECT_NE(f, nullptr) << key;
    return c->statics[size_t(f->slot)];
}

// Hands the lock over until `done` holds, at most 10 s.
template <class Pred>
bool handOverUntil(VM& vm, Pred done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        vm.sleepMs(1);
    }
    return true;
}

TEST(ThreadGc, SleepingThreadStackKeepsItsObjectsUntilItEnds) {
    test::InterpSession s(VT_THREAD_CLASSES);
    VM& vm = s.vm;
    s.call("threads/GcProbe", "start:()V");
    Value& flag = staticOf(vm, "threads/GcProbe", "flag:I");
    Value& held = staticOf(vm, "threads/GcProbe", "held:Ljava/lang/Object;");
    ASSERT_TRUE(handOverUntil(vm, [&] { return flag.i == 1; }));

    // The list is now only in the sleeping thread's locals.
    Object* list = held.ref;
    ASSERT_NE(list, nullptr);
    held.ref = nullptr;
    Object* garbage = vm.newStr(u"garbage");
    vm.gc();
    EXPECT_TRUE(vm.liveSet.contains(list));
    EXPECT_FALSE(vm.liveSet.contains(garbage));
    EXPECT_EQ(vm.threads.size(), 2u);

    flag.i = 2;
    ASSERT_TRUE(handOverUntil(vm, [&] { return vm.hostThreads == 0; }));
    EXPECT_EQ(flag.i, 3);
    EXPECT_EQ(staticOf(vm, "threads/GcProbe", "result:I").i, 100 * 101);
    // The thread has ended: its context and its pinned thread object are
    // gone, and so is the list with the next collection.
    EXPECT_EQ(vm.threads.size(), 1u);
    for (Object* r : vm.roots) EXPECT_NE(r->kind, Kind::Thread);
    vm.gc();
    EXPECT_FALSE(vm.liveSet.contains(list));
}

// 400 MiB in 64 KiB arrays, four alive at a time: collections run during the
// loop (the object count never approaches the 6400 arrays made), the charge
// never passes the threshold by more than one array, and a collection
// afterwards leaves about what was there before.
TEST(ThreadGc, LongAllocationLoopStaysBounded) {
    test::InterpSession s(VT_THREAD_CLASSES);
    VM& vm = s.vm;
    vm.mustClass("threads/GcProbe");
    vm.gc();
    size_t baseObjects = vm.objects.size();
    uint64_t baseBytes = vm.allocatedBytes;

    EXPECT_EQ(s.call("threads/GcProbe", "churn:(I)I", {Value::ofInt(400)}).i, 400 * 16 - 1);
    const uint64_t arrayBytes = 48 + 16384 * 4;
    EXPECT_LE(vm.allocatedBytes, vm.gcThreshold + arrayBytes);
    vm.finishSweep();
    EXPECT_LT(vm.objects.size(), baseObjects + 0x6000000 / arrayBytes + 16);
    EXPECT_EQ(vm.objects.size(), vm.liveSet.size());

    vm.gc();
    EXPECT_LE(vm.objects.size(), baseObjects + 2);
    EXPECT_LE(vm.allocatedBytes, baseBytes + 2 * 64);
    EXPECT_EQ(vm.gcThreshold, 0x6000000u);
    // The table of the objects outside the pool (these arrays) follows the
    // heap down.
    vm.gc();
    EXPECT_LE(vm.liveSet.outside.tableSlots(), 4 * 1024u);
}

TEST(ThreadGc, ThresholdIsTwiceTheLiveSizeNeverBelow96MiB) {
    struct Case {
        int32_t payload;     // bytes of a pinned byte array (48 bytes of header on top)
        uint64_t threshold;
    } cases[] = {
        {0, 0x6000000},
        {10 * 1000 * 1000, 0x6000000},
        {0x3000000 - 48, 0x6000000},
        {0x3000000, 0x6000000 + 2 * 48},
        {80 * 1000 * 1000, 2 * (80 * 1000 * 1000 + 48)},
    };
    for (const Case& c : cases) {
        VM vm;
        test::addCoreBuiltins(vm);
        vm.roots.push_back(vm.newArray('B', c.payload));
        vm.gc();
        EXPECT_EQ(vm.allocatedBytes, uint64_t(48 + c.payload));
        EXPECT_EQ(vm.gcThreshold, c.threshold) << c.payload;
    }
}

// maybeGC collects only once the charge is above the threshold, and leaves
// the sweep to the allocations that follow: the garbage goes within a batch
// of them, survivors stay, and a collection finishes a sweep under way.
TEST(ThreadGc, MaybeGcWaitsForTheThresholdAndSweepsLazily) {
    VM vm;
    test::addCoreBuiltins(vm);
    Object* garbage = vm.newStr(u"x");
    Object* kept = vm.newStr(u"kept");
    vm.roots.push_back(kept);
    vm.allocatedBytes = vm.gcThreshold;
    vm.maybeGC();
    EXPECT_EQ(vm.gcCount, 0u);
    vm.allocatedBytes = vm.gcThreshold + 1;
    vm.maybeGC();
    EXPECT_EQ(vm.gcCount, 1u);
    EXPECT_EQ(vm.allocatedBytes, kept->heapBytes());
    EXPECT_TRUE(vm.liveSet.contains(garbage));   // not swept yet

    Object* fresh = nullptr;
    std::vector<Object*> made;
    for (int i = 0; i < 100000 && vm.sweeping; i++) made.push_back(fresh = vm.newStr(u"fresh"));
    EXPECT_FALSE(vm.sweeping);
    // The garbage's storage is free, or holds one of the new strings.
    EXPECT_TRUE(!vm.liveSet.contains(garbage) || std::find(made.begin(), made.end(), garbage) != made.end());
    EXPECT_TRUE(vm.liveSet.contains(kept));
    EXPECT_EQ(vm.objects.size(), size_t(VM::kAllocationsPerSweep) + 1);
    std::vector<Object*> listed(vm.objects.begin(), vm.objects.end());
    EXPECT_EQ(listed.size(), vm.objects.size());
    EXPECT_NE(std::find(listed.begin(), listed.end(), kept), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), fresh), listed.end());

    vm.allocatedBytes = vm.gcThreshold + 1;
    vm.maybeGC();
    vm.gc();   // finishes the lazy sweep first: the fresh strings are garbage now
    EXPECT_EQ(std::vector<Object*>(vm.objects.begin(), vm.objects.end()), (std::vector<Object*>{kept}));
    EXPECT_EQ(vm.liveSet.size(), 1u);
    EXPECT_FALSE(kept->marked);
}

}  // namespace
}  // namespace vt
