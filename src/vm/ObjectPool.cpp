// Chunks and sanitizer marks of the object pool.
#include "ObjectPool.h"

#include <sys/mman.h>

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace vt {

ObjectPool::~ObjectPool() {
    for (void* c : chunks) {
        unpoison(static_cast<FreeBlock*>(c), kChunkBytes);
        munmap(c, kChunkBytes);
    }
}

void* ObjectPool::carve(size_t bytes) {
    if (size_t(bumpEnd - bump) < bytes) {
        // The rest of the old chunk (less than one block of this size) goes
        // to the free list of its own size, if it has one.
        size_t rest = size_t(bumpEnd - bump);
        if (rest >= kGrain) release(bump, uint8_t(rest / kGrain));
        chunks.reserve(chunks.size() + 1);
        void* mem = mmap(nullptr, kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) throw std::bad_alloc();
        char* c = static_cast<char*>(mem);
        chunks.push_back(c);
        bump = c;
        bumpEnd = c + kChunkBytes;
    }
    void* p = bump;
    bump += bytes;
    return p;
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
