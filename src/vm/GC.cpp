// Mark-and-sweep collector for the VM heap.
//
// Stop-the-world on the lock holder: other Java threads are parked outside
// the lock (sleeping, polling a monitor, waiting for it), so their stacks are
// stable and their `sp` exact. Precise for fields, statics, arrays and host
// objects; conservative for interpreter stacks, whose slots carry no type: a
// slot below `sp` keeps an object alive when its 64-bit content equals the
// address of a registered object (one live-set lookup per non-zero slot).
//
// Cost: marking visits the live objects; the sweep visits the objects
// registered since the previous collection plus its survivors, which the
// threshold rule keeps within a small multiple of the live heap. The live
// set gives table space back after the sweep, so nothing the collector walks
// keeps the size of an earlier, larger heap.
#include <algorithm>
#include <chrono>

#include "VM.h"

namespace vt {

namespace {

constexpr uint64_t kMinThreshold = 0x6000000;   // 96 MiB

// Marks an object and queues it for tracing; null and marked ones are skipped.
struct Marker {
    std::vector<Object*> work;
    void operator()(Object* o) {
        if (o && !o->marked) {
            o->marked = true;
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

void VM::gc() {
    auto start = std::chrono::steady_clock::now();
    Marker mark;
    markRoots(*this, mark);
    trace(mark);

    // Sweep, compacting `objects` in place: survivors keep their registration
    // order; the rest are destroyed through their virtual destructors, which
    // free their host resources.
    size_t kept = 0;
    uint64_t live = 0;
    for (Object* o : objects) {
        if (o->marked) {
            o->marked = false;
            objects[kept++] = o;
            live += o->heapBytes();
        } else {
            liveSet.erase(o);
            delete o;
        }
    }
    objects.resize(kept);
    if (objects.capacity() > 4 * kept + 1024) objects.shrink_to_fit();
    liveSet.shrinkToFit();
    allocatedBytes = live;
    gcThreshold = std::max<uint64_t>(live * 2, kMinThreshold);

    // Pause statistics, read by tools that report on the collector.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                  std::chrono::steady_clock::now() - start).count();
    gcCount++;
    gcTotalPauseUs += uint64_t(us);
    gcLongestPauseUs = std::max(gcLongestPauseUs, uint64_t(us));
}

}  // namespace vt
