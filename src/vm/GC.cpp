// Mark-and-sweep collector for the VM heap.
//
// Stop-the-world on the lock holder: other Java threads are parked outside
// the lock (sleeping, polling a monitor, waiting for it), so their stacks are
// stable and their `sp` exact. Precise for fields, statics, arrays and host
// objects; conservative for interpreter stacks, whose slots carry no type: a
// slot below `sp` keeps an object alive when its 64-bit content equals the
// address of a registered object (one live-set lookup per non-zero slot).
//
// The pause is the marking, which visits the live objects only. A
// collection started by the allocation threshold (maybeGC) sweeps lazily:
// each later allocation first sweeps a few registered objects, destroying
// the unmarked ones and handing their storage back to the pool, so the cost
// of the garbage is spread over the allocations that follow instead of
// stopping the game. A sweep still under way is finished before the next
// marking (an unswept dead object may point at freed ones, so it must never
// be marked). An explicit collection (gc(): System.gc, tests) sweeps at once.
//
// The threshold rule: a collection leaves allocatedBytes at the live size
// and the threshold at twice that, at least 96 MiB.
#include <algorithm>
#include <chrono>
#include <ctime>

#include "VM.h"

namespace vt {

namespace {

constexpr uint64_t kMinThreshold = 0x6000000;   // 96 MiB

// Marks an object and queues it for tracing; null and marked ones are skipped.
// Counts the bytes it marks: the live size the threshold rule needs.
struct Marker {
    std::vector<Object*> work;
    uint64_t liveBytes = 0;
    void operator()(Object* o) {
        if (o && !o->marked) {
            o->marked = true;
            liveBytes += o->heapBytes();
            work.push_back(o);
        }
    }
};

void markRoots(VM& vm, Marker& mark) {
    for (Object* o : vm.roots) mark(o);
    for (auto& [text, s] : g_interned) mark(s);
    for (auto& [name, cls] : vm.classes) {
        size_t n = std::min(cls->statics.size(), cls->staticRefMap.size());
        for (size_t i = 0; i < n; ++i)
            if (cls->staticRefMap[i]) mark(cls->statics[i].ref);
        mark(cls->classObj);
    }
    for (ThreadCtx* t : vm.threads) {
        uint64_t top = std::min<uint64_t>(t->sp, t->stack.size());
        for (uint64_t i = 0; i < top; ++i) {
            uint64_t bits = uint64_t(t->stack[i].j);
            if (bits != 0 && vm.liveSet.contains(bits)) mark(t->stack[i].ref);
        }
    }
}

// Explicit work list, no recursion: deep lists and trees cannot overflow the
// host stack (2 MiB on game threads).
void trace(Marker& mark) {
    std::vector<Object*> found;
    while (!mark.work.empty()) {
        Object* o = mark.work.back();
        mark.work.pop_back();
        found.clear();
        o->traceAll(found);
        for (Object* r : found) mark(r);
    }
}

}  // namespace

void VM::gc() { collect(false); }

void VM::collect(bool lazySweep) {
    auto start = std::chrono::steady_clock::now();
    timespec cpuStart{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);

    finishSweep();
    Marker mark;
    markRoots(*this, mark);
    trace(mark);

    // Everything registered so far is swept; objects made from now on are
    // appended behind and left alone.
    sweepEnd = objects.size();
    sweepRead = 0;
    sweepWrite = 0;
    sweeping = true;
    sweepCountdown = kAllocationsPerSweep;
    if (!lazySweep) finishSweep();
    allocatedBytes = mark.liveBytes;
    gcThreshold = std::max<uint64_t>(mark.liveBytes * 2, kMinThreshold);

    // Pause statistics, read by tools that report on the collector: wall
    // time, and the thread's CPU time (which a busy machine does not inflate).
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                  std::chrono::steady_clock::now() - start).count();
    timespec cpuEnd{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
    uint64_t cpuUs = uint64_t((cpuEnd.tv_sec - cpuStart.tv_sec) * 1000000 +
                              (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1000);
    gcCount++;
    gcTotalPauseUs += uint64_t(us);
    gcLongestPauseUs = std::max(gcLongestPauseUs, uint64_t(us));
    gcTotalPauseCpuUs += cpuUs;
    gcLongestPauseCpuUs = std::max(gcLongestPauseCpuUs, cpuUs);
}

void VM::sweepSome(size_t count) {
    size_t end = sweepEnd - sweepRead > count ? sweepRead + count : sweepEnd;
    Object** list = objects.data();
    size_t write = sweepWrite;
    for (size_t i = sweepRead; i < end; ++i) {
        Object* o = list[i];
        if (o->marked) {
            o->marked = false;
            list[write++] = o;
        } else {
            liveSet.erase(o);
            destroyObject(pool, o);
        }
    }
    sweepRead = end;
    sweepWrite = write;
    if (sweepRead < sweepEnd) return;

    // Done: close the gap between the survivors and the objects made since.
    objects.erase(objects.begin() + ptrdiff_t(sweepWrite), objects.begin() + ptrdiff_t(sweepEnd));
    sweeping = false;
    if (objects.capacity() > 4 * objects.size() + 1024) objects.shrink_to_fit();
    liveSet.shrinkToFit();
}

}  // namespace vt
