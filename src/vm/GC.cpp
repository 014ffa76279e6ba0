// Mark-and-sweep collector for the VM heap.
//
// Stop-the-world on the lock holder: other Java threads are parked outside
// the lock (sleeping, polling a monitor, waiting for it), so their stacks are
// stable and their `sp` exact. Precise for fields, statics, arrays and host
// objects; conservative for interpreter stacks, whose slots carry no type: a
// slot below `sp` keeps an object alive when its 64-bit content equals the
// address of a registered object (one live-set lookup per non-zero slot:
// the object pool's page table, or the set of the objects outside it).
//
// The pause is the marking, which visits the live objects only. A
// collection started by the allocation threshold (maybeGC) sweeps lazily:
// every 1024th allocation sweeps a batch of pool pages (then of the objects
// outside the pool), and an allocation whose size has no free block sweeps
// that size's pages first; the sweep destroys the unmarked objects and
// hands their storage back to the pool, so the cost of the garbage is
// spread over the allocations that follow instead of stopping the game. A
// sweep still under way is finished before the next marking (an unswept
// dead object may point at freed ones, so it must never be marked). An explicit collection (gc(): System.gc, tests) sweeps at once.
//
// The threshold rule: a collection leaves allocatedBytes at the live size
// and the threshold at twice that, at least 96 MiB.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "VM.h"

namespace vt {

namespace {

constexpr uint64_t kMinThreshold = 0x6000000;   // 96 MiB

// Marks objects and queues them for tracing; null and marked ones are
// skipped. Counts the bytes it marks: the live size the threshold rule
// needs. An object handed over is first prefetched and parked in a short
// ring, and only looked at (mark bit, size) when it leaves the ring
// sixteen objects later: by then its header is usually in the cache, so
// the misses of a large heap overlap instead of coming one after another.
struct Marker {
    static constexpr size_t kAhead = 16;
    std::vector<Object*> work;
    uint64_t liveBytes = 0;
    Object* ring[kAhead] = {};
    size_t head = 0;
    size_t parked = 0;

    void operator()(Object* o) {
        if (!o) return;
        __builtin_prefetch(o, 1);
        if (parked < kAhead) {
            ring[(head + parked++) % kAhead] = o;
            return;
        }
        Object* due = ring[head];
        ring[head] = o;
        head = (head + 1) % kAhead;
        markNow(due);
    }
    // Marks what is still parked; false when nothing was.
    bool drain() {
        if (parked == 0) return false;
        while (parked) {
            Object* due = ring[head];
            head = (head + 1) % kAhead;
            --parked;
            markNow(due);
        }
        return true;
    }
    void markNow(Object* o) {
        if (o->marked) return;
        o->marked = true;
        // heapBytes without its virtual call for the two common kinds.
        // Arrays of primitives and strings reference nothing: they are done.
        if (o->kind == Kind::Plain) {
            liveBytes += 48 + 8 * size_t(o->slotCount);
        } else if (o->kind == Kind::ArrayKind) {
            auto* a = static_cast<Array*>(o);
            liveBytes += a->bytes();
            if (a->elemType != 'L') return;
        } else {
            liveBytes += o->heapBytes();
            if (o->kind == Kind::String) return;
        }
        work.push_back(o);
    }
};

// With VT_GC_LOG set in the environment every collection writes one line on
// standard error: its pause, the live size, what had been charged, and where
// the process's memory is (resident size, pool chunks, the system
// allocator's arenas), for the benchmarks that watch the collector. With
// VT_GC_KINDS set as well, lines before it break the registered objects
// down by kind: count, charge, pool blocks and text or item storage.
bool gcLogWanted() {
    static const bool wanted = std::getenv("VT_GC_LOG") != nullptr;
    return wanted;
}

// Resident size now and at its peak so far, from /proc/self/status.
void residentBytes(uint64_t& now, uint64_t& peak) {
    now = peak = 0;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long kib = 0;
        if (std::sscanf(line, "VmRSS: %llu kB", &kib) == 1) now = kib * 1024;
        else if (std::sscanf(line, "VmHWM: %llu kB", &kib) == 1) peak = kib * 1024;
    }
    std::fclose(f);
}

// Bytes the system allocator holds for a buffer (its usable size and the
// chunk header), or 0 for none (text short enough to live in the object).
size_t mallocBytes(const void* p, bool inline_) {
    return p && !inline_ ? malloc_usable_size(const_cast<void*>(p)) + 8 : 0;
}

void logKinds(const VM& vm) {
    struct Sum {
        uint64_t n = 0, charged = 0, block = 0, extra = 0;
    };
    Sum sums[32];
    for (const Object* o : vm.objects) {
        Sum& s = sums[size_t(o->kind) & 31];
        s.n++;
        s.charged += o->heapBytes();
        s.block += o->poolClass ? o->poolClass * ObjectPool::kGrain : o->heapBytes();
        // std::u16string keeps up to seven units in the object itself.
        if (o->kind == Kind::String) {
            const auto& t = static_cast<const Str*>(o)->chars;
            s.extra += mallocBytes(t.data(), t.capacity() <= 7);
        } else if (o->kind == Kind::StringBuffer) {
            const auto& t = static_cast<const SB*>(o)->chars;
            s.extra += mallocBytes(t.data(), t.capacity() <= 7);
        } else if (o->kind == Kind::Vector) {
            s.extra += mallocBytes(static_cast<const Vec*>(o)->items.data(), false);
        }
    }
    for (int k = 0; k < 32; ++k) {
        if (!sums[k].n) continue;
        std::fprintf(stderr, "  kind %d: %llu objetos, cobrados %.1f MiB, blocos %.1f MiB, malloc %.1f MiB\n", k,
                     (unsigned long long)sums[k].n, double(sums[k].charged) / 1048576.0,
                     double(sums[k].block) / 1048576.0, double(sums[k].extra) / 1048576.0);
    }
}

void logCollection(const VM& vm, uint64_t pauseUs, uint64_t charged, uint64_t live) {
    struct mallinfo2 mi = mallinfo2();
    uint64_t rss = 0, rssPeak = 0;
    residentBytes(rss, rssPeak);
    std::fprintf(stderr,
                 "[GC] %llu: pausa %.3f ms, vivos %.1f MiB, cobrados %.1f MiB, RSS %.1f MiB (pico %.1f),"
                 " pool %.1f MiB, malloc %.1f MiB em uso + %.1f MiB livres + %.1f MiB mmap,"
                 " objetos %zu (fora do pool %zu, %.1f MiB), lote de varredura mais longo %.3f ms\n",
                 (unsigned long long)vm.gcCount, double(pauseUs) / 1000.0, double(live) / 1048576.0,
                 double(charged) / 1048576.0, double(rss) / 1048576.0, double(rssPeak) / 1048576.0,
                 double(vm.pool.chunkBytes()) / 1048576.0, double(mi.uordblks) / 1048576.0,
                 double(mi.fordblks) / 1048576.0, double(mi.hblkhd) / 1048576.0, vm.objects.size(),
                 vm.objects.outside.size(), double(vm.objects.outside.segmentBytes()) / 1048576.0,
                 double(vm.gcLongestSweepUs) / 1000.0);
}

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
    for (;;) {
        if (mark.work.empty()) {
            if (!mark.drain()) break;
            if (mark.work.empty()) continue;
        }
        Object* o = mark.work.back();
        mark.work.pop_back();
        // The two kinds that make up most heaps are traced here directly
        // (what their trace would list, without the list); the others
        // through traceAll.
        if (o->kind == Kind::Plain) {
            const std::vector<uint8_t>* refMap = o->cls ? &o->cls->instanceRefMap : nullptr;
            size_t mapped = refMap ? std::min<size_t>(refMap->size(), o->slotCount) : 0;
            const uint8_t* flags = mapped ? refMap->data() : nullptr;
            for (size_t i = 0; i < mapped; ++i)
                if (flags[i]) mark(o->slotData[i].ref);
            continue;
        }
        if (o->kind == Kind::ArrayKind) {
            auto* a = static_cast<Array*>(o);
            if (a->elemType == 'L') {
                Object** refs = a->refs();
                for (int32_t i = 0; i < a->length; ++i) mark(refs[i]);
            }
            continue;   // arrays have no field slots
        }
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

    uint64_t charged = allocatedBytes;
    finishSweep();
    if (gcLogWanted() && std::getenv("VT_GC_KINDS")) logKinds(*this);
    Marker mark;
    markRoots(*this, mark);
    trace(mark);

    // Everything registered so far is swept; objects made from now on are
    // carved behind (pool pages) or appended behind (the others) and left
    // alone.
    pool.setSweeper(&VM::sweepPage, this);
    pool.beginSweep();
    sweepEnd = objects.outside.rawSize();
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
    if (gcLogWanted()) logCollection(*this, uint64_t(us), charged, mark.liveBytes);
}

void VM::sweepPage(void* vm, ObjectPool::Page& page) {
    ObjectPool& pool = static_cast<VM*>(vm)->pool;
    for (uint32_t off = 0; off < page.sweepLimit; off += page.blockBytes) {
        char* block = page.base + off;
        Object* o = *reinterpret_cast<void**>(block) ? reinterpret_cast<Object*>(block) : nullptr;
        if (!o) {
            pool.relink(block, page.sizeClass);
        } else if (o->marked) {
            o->marked = false;
        } else {
            destroyObject(pool, o);
        }
    }
}

void VM::sweepSome(size_t count) {
    if (pool.sweepSome(count)) return;

    ObjectList& list = objects.outside;
    size_t end = sweepEnd - sweepRead > count ? sweepRead + count : sweepEnd;
    size_t write = sweepWrite;
    for (size_t i = sweepRead; i < end; ++i) {
        Object* o = list.at(i);
        if (o->marked) {
            o->marked = false;
            list.at(write++) = o;
        } else {
            liveSet.outside.erase(o);
            destroyObject(pool, o);
        }
    }
    sweepRead = end;
    sweepWrite = write;
    list.setGap(sweepWrite, sweepRead);
    if (sweepRead < sweepEnd) return;

    // Done: close the gap between the survivors and the objects made since.
    list.closeGap();
    sweeping = false;
    liveSet.outside.shrinkToFit();
}

}  // namespace vt
