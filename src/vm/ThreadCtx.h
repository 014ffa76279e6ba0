// Per-thread interpreter state: the value stack, the thread id, and what the
// thread is waiting for (a notify, another thread's class initialisation).
#pragma once

#include <sys/mman.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "Value.h"

namespace vt {

struct ClassInfo;

// Allocator of the value stack: storage straight from the system's zeroed
// pages, and value-initialising an element is left to those zeros, so only
// the part of the stack a thread has used becomes resident (a thread that
// stays shallow costs a few pages, not 2 MiB). Only for a vector sized once
// at construction and never resized (a shrunk-then-grown vector would see
// old values where it expects zeros).
template <class T>
struct ZeroPageAllocator {
    using value_type = T;
    ZeroPageAllocator() = default;
    template <class U>
    ZeroPageAllocator(const ZeroPageAllocator<U>&) {}
    T* allocate(size_t n) {
        void* p = mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_register_root_region(p, n * sizeof(T));   // scanned like heap memory
#endif
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_unregister_root_region(p, n * sizeof(T));
#endif
        munmap(p, n * sizeof(T));
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) != 0) ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroPageAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const ZeroPageAllocator<U>&) const { return false; }
};

// One per thread that runs Java code. Frames live on `stack` (never
// reallocated: the interpreter keeps raw pointers into it); `sp` is the
// first free slot.
struct ThreadCtx {
    static constexpr size_t kStackSlots = 262144;  // 2 MiB of Values

    std::vector<Value, ZeroPageAllocator<Value>> stack;
    uint64_t sp = 0;
    uint32_t id = 0;

    // Untimed Object.wait(): the object waited on (null when not waiting),
    // whether a notify picked this thread, and the order of the wait among
    // all waits (notify wakes the longest-waiting thread first).
    Object* waitingOn = nullptr;
    bool notified = false;
    uint64_t waitTicket = 0;

    // Classes whose static initialisation this thread is running, innermost
    // last, and the class whose initialisation by another thread it is
    // waiting for (null when not waiting).
    std::vector<ClassInfo*> initializing;
    ClassInfo* awaitingInit = nullptr;

    ThreadCtx() : stack(kStackSlots) {}
    explicit ThreadCtx(uint32_t threadId) : stack(kStackSlots), id(threadId) {}
};

// The context of the thread that holds the interpreter lock and runs Java
// code, or null. One process-wide variable, not per thread: whoever takes
// the lock makes its own context current; whoever gives it up clears it or
// saves it to restore after relocking.
extern ThreadCtx* tctx;

// Id of the running Java thread as monitors and class initialisation see it.
inline uint32_t currentThreadId() { return tctx ? tctx->id : 0; }

// Marks the current thread as running `cls`'s static initialisation for as
// long as it lives, also when <clinit> ends by an exception. Other threads
// wait for a class only while its initialising thread is still inside it.
class ClassInitScope {
public:
    explicit ClassInitScope(ClassInfo* cls) : ctx(tctx) {
        if (ctx) ctx->initializing.push_back(cls);
    }
    ~ClassInitScope() {
        if (ctx) ctx->initializing.pop_back();
    }
    ClassInitScope(const ClassInitScope&) = delete;
    ClassInitScope& operator=(const ClassInitScope&) = delete;

private:
    ThreadCtx* ctx;
};

}  // namespace vt
