// Pages, mappings, the membership test, lazy sweeping and sanitizer marks of
// the object pool.
#include "ObjectPool.h"

#include <sys/mman.h>

#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace vt {

namespace {

constexpr size_t kMappingBytes = ObjectPool::kPageBytes * ObjectPool::kPagesPerMapping;

// A mapping of kMappingBytes aligned to its own size: map that much more,
// then unmap the unaligned head and the rest of the tail. Aligned, the
// kernel can back it with one huge page, which it is asked to: marking a
// large heap is mostly address translation misses with small pages.
char* mapAligned() {
    size_t span = kMappingBytes * 2;
    void* mem = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) throw std::bad_alloc();
    uintptr_t start = reinterpret_cast<uintptr_t>(mem);
    uintptr_t aligned = (start + kMappingBytes - 1) & ~uintptr_t(kMappingBytes - 1);
    if (aligned > start) munmap(mem, aligned - start);
    uintptr_t end = start + span;
    if (end > aligned + kMappingBytes) munmap(reinterpret_cast<void*>(aligned + kMappingBytes), end - aligned - kMappingBytes);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), kMappingBytes, MADV_HUGEPAGE);
#endif
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker scans only the C library's heap and the roots it is
    // told of: the objects here hold the heap's pointers to their buffers.
    __lsan_register_root_region(reinterpret_cast<void*>(aligned), kMappingBytes);
#endif
    return reinterpret_cast<char*>(aligned);
}

}  // namespace

ObjectPool::~ObjectPool() {
    for (void* m : mappings) {
        unpoison(static_cast<FreeBlock*>(m), kMappingBytes);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_unregister_root_region(m, kMappingBytes);
#endif
        munmap(m, kMappingBytes);
    }
}

uint32_t ObjectPool::newPage(size_t sizeClass) {
    if (sparePages == 0) {
        mappings.reserve(mappings.size() + 1);
        spare = mapAligned();
        mappings.push_back(spare);
        sparePages = kPagesPerMapping;
    }
    Page page;
    page.base = spare;
    page.blockBytes = uint16_t(sizeClass * kGrain);
    page.sizeClass = uint8_t(sizeClass);
    spare += kPageBytes;
    --sparePages;
    uint32_t index = uint32_t(pageList.size());
    pageList.push_back(page);
    pageIndex.emplace(reinterpret_cast<uintptr_t>(page.base) >> kPageShift, index);
    return index;
}

void* ObjectPool::allocateSlow(size_t c) {
    // Pages of this size still holding unswept garbage come first.
    while (!unswept[c].empty()) {
        uint32_t index = unswept[c].back();
        unswept[c].pop_back();
        sweepPageAt(index);
        if (FreeBlock* b = freeLists[c]) {
            unpoison(b, c * kGrain);
            freeLists[c] = b->next;
            ++inUse;
            return b;
        }
    }
    size_t bytes = c * kGrain;
    uint32_t cur = currentPage[c];
    if (cur == 0 || pageList[cur - 1].carved + bytes > kPageBytes) {
        cur = newPage(c) + 1;
        currentPage[c] = cur;
    }
    Page& page = pageList[cur - 1];
    void* p = page.base + page.carved;
    page.carved += uint32_t(bytes);
    ++inUse;
    return p;
}

bool ObjectPool::contains(uint64_t bits) const {
    if (bits == 0 || (bits & (kGrain - 1)) != 0) return false;
    auto it = pageIndex.find(bits >> kPageShift);
    if (it == pageIndex.end()) return false;
    const Page& page = pageList[it->second];
    uint64_t offset = bits & (kPageBytes - 1);
    if (offset >= page.carved || offset % page.blockBytes != 0) return false;
    return *reinterpret_cast<void* const*>(page.base + offset) != nullptr;
}

void ObjectPool::beginSweep() {
    for (FreeBlock*& head : freeLists) head = nullptr;
    for (auto& list : unswept) list.clear();
    unsweptPages = pageList.size();
    // Each size's list is popped from the back: lower pages are swept first.
    for (size_t i = pageList.size(); i-- > 0;) {
        Page& page = pageList[i];
        page.sweepLimit = page.carved;
        page.swept = false;
        unswept[page.sizeClass].push_back(uint32_t(i));
    }
    sweepCursor = 0;
}

void ObjectPool::sweepPageAt(uint32_t index) {
    Page& page = pageList[index];
    if (page.swept) return;
    page.swept = true;
    --unsweptPages;
    sweepFn(sweepCtx, page);
}

bool ObjectPool::sweepSome(size_t blocks) {
    size_t covered = 0;
    while (unsweptPages != 0 && covered < blocks && sweepCursor < pageList.size()) {
        Page& page = pageList[sweepCursor++];
        if (page.swept) continue;
        covered += page.sweepLimit / page.blockBytes + 1;
        sweepPageAt(uint32_t(&page - pageList.data()));
    }
    if (unsweptPages == 0) {
        for (auto& list : unswept) list.clear();
        return false;
    }
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
void ObjectPool::poison(FreeBlock* b, size_t bytes) {
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(b) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
}
void ObjectPool::unpoison(FreeBlock* b, size_t bytes) {
    ASAN_UNPOISON_MEMORY_REGION(b, bytes);
}
#else
void ObjectPool::poison(FreeBlock*, size_t) {}
void ObjectPool::unpoison(FreeBlock*, size_t) {}
#endif

}  // namespace vt
