// Host stack bounds of the current thread, measured once per thread.
#include "HostStack.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>

namespace vt {

namespace {

struct StackBounds {
    uintptr_t low = 0;    // lowest usable address; 0 when unknown
    size_t size = 0;
    bool measured = false;
};

thread_local StackBounds s_bounds;

const StackBounds& bounds() {
    if (!s_bounds.measured) {
        s_bounds.measured = true;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* addr = nullptr;
            size_t size = 0;
            if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr && size) {
                // The guard area, if reported inside the range, is not usable.
                size_t guard = 0;
                pthread_attr_getguardsize(&attr, &guard);
                guard = std::min(guard, size / 2);
                s_bounds.low = reinterpret_cast<uintptr_t>(addr) + guard;
                s_bounds.size = size - guard;
            }
            pthread_attr_destroy(&attr);
        }
    }
    return s_bounds;
}

}  // namespace

size_t hostStackLeft() {
    const StackBounds& b = bounds();
    // The frame address is the real stack even when a sanitizer moves
    // locals to a fake stack.
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (b.low == 0) return SIZE_MAX;
    return here > b.low ? here - b.low : 0;
}

bool hostStackLow() {
    const StackBounds& b = bounds();
    if (b.low == 0) return false;
    size_t reserve = std::min(kHostStackReserve, b.size / 4);
    return hostStackLeft() < reserve;
}

bool hostStackCritical() {
    const StackBounds& b = bounds();
    if (b.low == 0) return false;
    size_t reserve = std::min(kHostStackReserve, b.size / 4);
    return hostStackLeft() < reserve / 2;
}

}  // namespace vt
