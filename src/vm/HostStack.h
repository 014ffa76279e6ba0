// How much of the current host thread's stack is left, for code that nests
// on it (native calls back into Java, class loading).
#pragma once

#include <cstddef>

namespace vt {

// Bytes kept free below the point where nesting stops: room for the deepest
// host call chain between two checks plus raising the Java error. Sanitizer
// builds have much larger frames.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kHostStackReserve = 384 * 1024;
#else
constexpr size_t kHostStackReserve = 128 * 1024;
#endif

// Bytes of this thread's stack below the caller's frame. The bounds are read
// once per thread (pthread_getattr_np); unknown bounds count as plenty.
size_t hostStackLeft();

// True when nesting deeper would eat into the reserve. The reserve is a
// quarter of the stack for stacks too small for the fixed amount.
bool hostStackLow();

// True when even half the reserve is gone: only for code that recurses
// without calling back into Java (loading a class loads its superclass
// first), which must stop before the host stack ends.
bool hostStackCritical();

}  // namespace vt
