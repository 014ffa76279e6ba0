// Object storage for the VM heap: size-class pages with free lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vt {

// Hands out the storage of heap objects (the host object with its slots or
// array data behind it) and knows, for any address, whether an object
// starts there: it is also the heap's registry of small objects.
//
// Sizes up to kMaxPooled bytes are rounded up to a multiple of 8 (every
// object needs 8-byte alignment, none more). Each size has its own 64 KiB
// pages, carved in order and then reused through the size's free list, so
// allocating and freeing a small object are a few instructions each, the
// collector's sweep never goes through the system allocator for them, and
// the blocks of a page lie at fixed strides: walking a page finds every
// object in it. A block in use starts with its object's vtable pointer; a
// free block starts with zero (then the free-list link). Pages are taken
// 32 at a time from 2 MiB mappings of the system (outside the C library's
// heap), kept for the pool's life and unmapped with it. Larger sizes go to
// operator new and delete; the VM registers those objects itself.
//
// Sweeping: beginSweep detaches the free lists and fixes, per page, the
// blocks carved so far; those are then swept page by page through the
// callback the VM sets (sweepPage), which relinks free and dead blocks.
// Allocation of a size whose free list is empty sweeps that size's pages
// first, so a lazy sweep never makes the pool grow while it holds garbage.
//
// Not thread-safe: the VM uses it under the interpreter lock.
class ObjectPool {
public:
    static constexpr size_t kGrain = 8;
    static constexpr size_t kMaxPooled = 512;
    static constexpr size_t kPageShift = 16;
    static constexpr size_t kPageBytes = size_t(1) << kPageShift;   // 64 KiB
    static constexpr size_t kPagesPerMapping = 32;                   // 2 MiB mappings
    static constexpr size_t kClasses = kMaxPooled / kGrain + 1;

    struct Page {
        char* base = nullptr;
        uint32_t carved = 0;       // bytes handed out from the start, in whole blocks
        uint32_t sweepLimit = 0;   // bytes the sweep under way covers (carved at its start)
        uint16_t blockBytes = 0;
        uint8_t sizeClass = 0;
        bool swept = true;         // no sweep pending on this page
    };
    // Sweeps one page: the VM destroys the unmarked objects in its first
    // sweepLimit bytes, clears the marks of the others and hands every free
    // block back with relink.
    using SweepPageFn = void (*)(void* ctx, Page& page);

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool();

    // Storage of at least `bytes` bytes, 8-byte aligned. `sizeClass` gets
    // what release needs: 2..kMaxPooled/kGrain for pooled blocks, 0 for
    // large ones. Throws std::bad_alloc.
    void* allocate(size_t bytes, uint8_t& sizeClass) {
        if (bytes > kMaxPooled || bytes == 0) {
            sizeClass = 0;
            return ::operator new(bytes ? bytes : 1);
        }
        size_t c = bytes <= 2 * kGrain ? 2 : (bytes + kGrain - 1) / kGrain;
        sizeClass = uint8_t(c);
        FreeBlock* b = freeLists[c];
        if (!b) return allocateSlow(c);
        unpoison(b, c * kGrain);
        freeLists[c] = b->next;
        ++inUse;
        return b;
    }

    // Gives storage back. A pooled block must no longer hold a live object
    // (its destructor has run).
    void release(void* p, uint8_t sizeClass) {
        if (sizeClass == 0) {
            ::operator delete(p);
            return;
        }
        relink(p, sizeClass);
        --inUse;
    }

    // Puts a free block on its size's list (the sweep, for blocks that were
    // free or whose object it just destroyed; those are counted by release).
    void relink(void* p, uint8_t sizeClass) {
        FreeBlock* b = static_cast<FreeBlock*>(p);
        b->zero = nullptr;
        b->next = freeLists[sizeClass];
        freeLists[sizeClass] = b;
        poison(b, size_t(sizeClass) * kGrain);
    }

    // True when `bits` is the address of a pooled block in use.
    bool contains(uint64_t bits) const;
    // Pooled blocks in use.
    size_t blocksInUse() const { return inUse; }

    // ---- sweeping ----
    void setSweeper(SweepPageFn fn, void* ctx) {
        sweepFn = fn;
        sweepCtx = ctx;
    }
    // Starts a sweep over every block carved so far (see above).
    void beginSweep();
    // Sweeps pages, in page order, until about `blocks` blocks are covered;
    // false once every page is swept.
    bool sweepSome(size_t blocks);
    bool sweepPending() const { return unsweptPages != 0; }

    // ---- walking ----
    const std::vector<Page>& pages() const { return pageList; }
    // Bytes of pages taken from the system.
    size_t chunkBytes() const { return pageList.size() * kPageBytes; }

private:
    struct FreeBlock {
        void* zero;        // where a live object has its vtable pointer
        FreeBlock* next;
    };

    void* allocateSlow(size_t sizeClass);
    void sweepPageAt(uint32_t index);
    uint32_t newPage(size_t sizeClass);
    // Sanitizer builds mark free blocks (past the two header words)
    // unaddressable, so a use after free still shows.
    static void poison(FreeBlock* b, size_t bytes);
    static void unpoison(FreeBlock* b, size_t bytes);

    FreeBlock* freeLists[kClasses] = {};
    uint32_t currentPage[kClasses] = {};    // page being carved per size, plus one; 0 for none
    std::vector<Page> pageList;
    std::unordered_map<uint64_t, uint32_t> pageIndex;   // address >> kPageShift to page
    std::vector<uint32_t> unswept[kClasses];            // pages of each size still to sweep
    size_t unsweptPages = 0;
    size_t sweepCursor = 0;                             // next page for sweepSome
    size_t inUse = 0;
    std::vector<void*> mappings;
    char* spare = nullptr;                              // pages left in the newest mapping
    size_t sparePages = 0;
    SweepPageFn sweepFn = nullptr;
    void* sweepCtx = nullptr;
};

}  // namespace vt
