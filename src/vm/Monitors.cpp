// Java monitors: monitorenter/monitorexit, and Object.wait()/notify()/notifyAll().
//
// A monitor is the owner/count pair in the object header. Only the lock
// holder runs Java code, so a monitor can be owned by another thread only
// while that thread is parked at a hand-over point; contenders poll every
// millisecond with the interpreter lock released. There is no queue and no
// fairness between waiters.
#include <atomic>
#include <chrono>

#include "VM.h"

namespace vt {

namespace {

// Order of waits across the process: notify wakes the smallest.
std::atomic<uint64_t> s_waitTickets{0};

// Polls until the monitor is free or already ours.
void awaitMonitor(VM& vm, Object* obj, uint32_t me) {
    while (obj->monitorOwner != 0 && obj->monitorOwner != me) vm.sleepMs(1);
}

}  // namespace

void VM::monitorEnter(Object* obj) {
    if (!obj) npe();
    uint32_t me = currentThreadId();
    awaitMonitor(*this, obj, me);
    obj->monitorOwner = me;
    obj->monitorCount++;
}

void VM::monitorExit(Object* obj) {
    if (!obj) npe();
    // Ownership is not checked: any thread may exit a monitor; a free
    // monitor is left alone.
    if (obj->monitorCount > 0 && --obj->monitorCount == 0) obj->monitorOwner = 0;
}

// The waiting thread's arguments (and so `obj`) stay on its value stack below
// `sp`, which keeps the object alive across collections run by other threads.
void VM::monitorWait(Object* obj, int64_t timeoutMs) {
    if (!obj) npe();
    ThreadCtx* self = tctx;
    if (!self) fatal("Object.wait chamado sem ThreadCtx ativo");
    uint32_t me = self->id;

    // Give the monitor up entirely (a thread that does not own it, which
    // Java would reject, gives nothing up and still waits).
    uint32_t held = obj->monitorOwner == me ? obj->monitorCount : 0;
    if (held > 0) {
        obj->monitorOwner = 0;
        obj->monitorCount = 0;
    }

    self->waitingOn = obj;
    self->notified = false;
    self->waitTicket = ++s_waitTickets;
    // Timeouts beyond a few years wait like wait(0) (and keep the deadline
    // arithmetic clear of overflow).
    using Clock = std::chrono::steady_clock;
    const bool timed = timeoutMs > 0 && timeoutMs < (int64_t(1) << 40);
    const Clock::time_point deadline =
        timed ? Clock::now() + std::chrono::milliseconds(timeoutMs) : Clock::time_point::max();
    while (!self->notified && (!timed || Clock::now() < deadline)) sleepMs(1);
    // Under the lock again: a notify after this line no longer picks us.
    self->waitingOn = nullptr;
    self->notified = false;

    if (held > 0) {
        awaitMonitor(*this, obj, me);
        obj->monitorOwner = me;
        obj->monitorCount = held;
    }
}

void VM::monitorNotify(Object* obj, bool all) {
    if (!obj) npe();
    ThreadCtx* first = nullptr;
    for (ThreadCtx* t : threads) {
        if (t->waitingOn != obj || t->notified) continue;
        if (all) t->notified = true;
        else if (!first || t->waitTicket < first->waitTicket) first = t;
    }
    if (first) first->notified = true;
}

}  // namespace vt
