// How long Thread.sleep really sleeps: the game's frame delays, adjusted to the host's frame rate.
#include "ThreadSleep.h"

namespace vt {

int64_t threadSleepMs(int64_t requested, bool displayShown, int targetFps) {
    if (requested <= 0) return 1;
    if (requested <= 100 && displayShown && targetFps >= 30) return (requested + 1) / 2;
    return requested;
}

}  // namespace vt
