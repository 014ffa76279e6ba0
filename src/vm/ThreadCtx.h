// Per-thread interpreter state: the value stack and the thread id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Value.h"

namespace vt {

// One per thread that runs Java code. Frames live on `stack` (never
// reallocated: the interpreter keeps raw pointers into it); `sp` is the
// first free slot.
struct ThreadCtx {
    static constexpr size_t kStackSlots = 262144;  // 2 MiB of Values

    std::vector<Value> stack;
    uint64_t sp = 0;
    uint32_t id = 0;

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

}  // namespace vt
