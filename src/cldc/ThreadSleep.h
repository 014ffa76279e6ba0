// How long Thread.sleep really sleeps: the game's frame delays, adjusted to the host's frame rate.
#pragma once

#include <cstdint>

namespace vt {

// The milliseconds Thread.sleep(requested) passes to the lock hand-over.
// A request of 0 or less sleeps 1 ms. The game paces its frames with
// sleeps tuned for 15 fps; when a Displayable is shown and the host runs at
// 30 fps or more, requests of 1..100 ms are halved (rounding up) so that
// the game keeps up. Longer sleeps are real waits and stay as they are.
int64_t threadSleepMs(int64_t requested, bool displayShown, int targetFps);

}  // namespace vt
