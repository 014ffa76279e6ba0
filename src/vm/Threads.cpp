// The global interpreter lock, Java monitors and the lock hand-over of
// sleeping threads.
//
// One non-recursive mutex guards all VM state; `tctx` belongs to whoever
// holds it. Code that gives the lock up must clear or save `tctx` and restore
// it after relocking, because the next holder overwrites it.
#include <SDL.h>

#include <chrono>

#include "VM.h"

namespace vt {

namespace {

// Gives the lock up for `ms` milliseconds (at least 1) and takes it back,
// keeping the caller's context current afterwards.
void handOver(VM& vm, int64_t ms) {
    ThreadCtx* saved = tctx;
    tctx = nullptr;
    vm.gilUnlock();
    SDL_Delay(ms <= 0 ? 1u : Uint32(ms));
    vm.gil.lock();
    vm.gilOwner = SDL_ThreadID();
    tctx = saved;
}

}  // namespace

void VM::gilLock() {
    gil.lock();
    gilOwner = SDL_ThreadID();
    if (mainCtx && gilOwner == mainThreadId) tctx = mainCtx;
}

void VM::gilUnlock() {
    gilOwner = 0;
    gil.unlock();
}

bool VM::isGilOwner() const {
    return gilOwner == SDL_ThreadID();
}

void VM::sleepMs(int64_t ms) {
    handOver(*this, ms);
}

void VM::monitorEnter(Object* obj) {
    if (!obj) npe();
    uint32_t me = currentThreadId();
    // Another thread can only own the monitor while it is itself parked in a
    // hand-over; poll every millisecond with the lock released.
    while (obj->monitorOwner != 0 && obj->monitorOwner != me) handOver(*this, 1);
    obj->monitorOwner = me;
    obj->monitorCount++;
}

void VM::monitorExit(Object* obj) {
    if (!obj) npe();
    // Ownership is not checked: any thread may exit a monitor.
    if (obj->monitorCount > 0 && --obj->monitorCount == 0) obj->monitorOwner = 0;
}

void VM::startThread(ThreadObj* thread) {
    if (thread->started) throwNew("java/lang/IllegalStateException", "");
    // FIXME: game threads (a detached SDL thread per java.lang.Thread running
    // run() under the lock) come with the threads work; until then starting
    // one stops the VM instead of silently never running it.
    fatal("Falha ao criar thread: threads Java ainda não suportadas");
}

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vt
