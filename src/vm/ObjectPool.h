// Object storage for the VM heap: size-class free lists over large chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

// Hands out the storage of heap objects (the host object with its slots or
// array data behind it). Sizes up to kMaxPooled bytes are rounded up to a
// multiple of 8 (every object needs 8-byte alignment, none more) and served
// from that size's free list, or carved from the current 256 KiB chunk;
// freeing pushes the block back on its list, so allocating and freeing a
// small object are a few instructions each and the collector's sweep never
// goes through the system allocator for them. Larger sizes go to operator
// new and delete. Chunks are mapped from the system directly (they stay out
// of the C library's heap, where they would pin whatever lies above them),
// kept for the pool's life (the sizes a game allocates stay much the same
// over a run, so freed blocks are reused) and unmapped with the pool.
//
// Not thread-safe: the VM uses it under the interpreter lock.
class ObjectPool {
public:
    static constexpr size_t kGrain = 8;
    static constexpr size_t kMaxPooled = 512;
    static constexpr size_t kChunkBytes = 256 * 1024;

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool();

    // Storage of at least `bytes` bytes, 8-byte aligned. `sizeClass` gets
    // what release needs: 1..kMaxPooled/kGrain for pooled blocks, 0 for
    // large ones. Throws std::bad_alloc.
    void* allocate(size_t bytes, uint8_t& sizeClass) {
        if (bytes > kMaxPooled || bytes == 0) {
            sizeClass = 0;
            return ::operator new(bytes ? bytes : 1);
        }
        size_t c = (bytes + kGrain - 1) / kGrain;
        sizeClass = uint8_t(c);
        if (FreeBlock* b = freeLists[c]) {
            unpoison(b, c * kGrain);
            freeLists[c] = b->next;
            return b;
        }
        return carve(c * kGrain);
    }

    void release(void* p, uint8_t sizeClass) {
        if (sizeClass == 0) {
            ::operator delete(p);
            return;
        }
        FreeBlock* b = static_cast<FreeBlock*>(p);
        b->next = freeLists[sizeClass];
        freeLists[sizeClass] = b;
        poison(b, size_t(sizeClass) * kGrain);
    }

    // Bytes of chunks taken from the system.
    size_t chunkBytes() const { return chunks.size() * kChunkBytes; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr size_t kClasses = kMaxPooled / kGrain + 1;

    void* carve(size_t bytes);
    // Sanitizer builds mark free blocks (past the list link) unaddressable,
    // so a use after free still shows.
    static void poison(FreeBlock* b, size_t bytes);
    static void unpoison(FreeBlock* b, size_t bytes);

    FreeBlock* freeLists[kClasses] = {};
    char* bump = nullptr;       // next free byte of the current chunk
    char* bumpEnd = nullptr;
    std::vector<void*> chunks;
};

}  // namespace vt
