// The global interpreter lock, the lock hand-over of sleeping threads, and
// the wall clock.
//
// One non-recursive mutex guards all VM state; `tctx` belongs to whoever
// holds it. Code that gives the lock up must clear or save `tctx` and restore
// it after relocking, because the next holder overwrites it. The lock changes
// hands only at the points built on sleepMs (sleep, yield, timed wait,
// contended monitors, waits), at thread end, and when the main loop releases
// it between frames; the interpreter never yields by itself.
#include <SDL.h>

#include <chrono>

#include "VM.h"

namespace vt {

// Takes the lock, blocking. std::mutex reports a failure as std::system_error.
void VM::gilLock() {
    gil.lock();
    gilOwner = SDL_ThreadID();
    // The main thread's context is current whenever it holds the lock, even
    // if a game thread's context was current before; game threads set their
    // own after locking.
    if (mainCtx && gilOwner == mainThreadId) tctx = mainCtx;
}

// Callers clear (or save) tctx first.
void VM::gilUnlock() {
    gilOwner = 0;
    gil.unlock();
}

// For host code that may be reached with or without the lock: the lock must
// never be taken twice by one thread.
bool VM::isGilOwner() const {
    return gilOwner == SDL_ThreadID();
}

// Gives the lock up for `ms` milliseconds (1 ms for 0 or less) and takes it
// back, with the caller's context current again afterwards.
void VM::sleepMs(int64_t ms) {
    ThreadCtx* saved = tctx;
    tctx = nullptr;
    gilUnlock();
    SDL_Delay(ms <= 0 ? 1u : ms > int64_t(UINT32_MAX) ? UINT32_MAX : Uint32(ms));
    gil.lock();
    gilOwner = SDL_ThreadID();
    tctx = saved;
}

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vt
