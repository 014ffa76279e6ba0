// Thread.sleep policy: minimum of 1 ms, frame delays halved while a Displayable is shown at 30 fps.
#include <gtest/gtest.h>

#include "ThreadSleep.h"

namespace vt {
namespace {

struct SleepCase {
    int64_t requested;
    bool shown;
    int fps;
    int64_t expected;
};

const SleepCase kCases[] = {
    {0, true, 30, 1},
    {-5, false, 15, 1},
    {40, true, 30, 20},
    {41, true, 30, 21},     // rounds up
    {1, true, 30, 1},
    {100, true, 30, 50},
    {101, true, 30, 101},   // longer waits are never halved
    {40, true, 15, 40},
    {40, false, 30, 40},
    {40, true, 60, 20},
};

TEST(ThreadSleepTest, Policy) {
    for (const SleepCase& c : kCases) {
        EXPECT_EQ(threadSleepMs(c.requested, c.shown, c.fps), c.expected)
            << c.requested << " ms, shown " << c.shown << ", " << c.fps << " fps";
    }
}

}  // namespace
}  // namespace vt
