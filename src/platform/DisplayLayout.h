// Window and frame geometry as pure functions: logical width per aspect mode,
// start-up window size, letterbox and bezel rectangles, display labels,
// rumble strengths and the frame pacer's arithmetic.
#pragma once

#include <cstdint>

namespace vt {

inline constexpr int kScreenHeight = 320;
inline constexpr int kNarrowWidth = 240;  // the game's own 3:4 screen
inline constexpr int kWideWidth = 568;    // 16:9 at 320 lines, rounded down

// Aspect modes as saved in the settings file.
inline constexpr int kAspectAuto = 0;
inline constexpr int kAspect3x4 = 1;
inline constexpr int kAspect16x9 = 2;

// Bezel modes as saved in the settings file.
inline constexpr int kBezelZare = 0;
inline constexpr int kBezelSlate = 1;
inline constexpr int kBezelNone = 2;

// How long every OSD notice stays up, in milliseconds.
inline constexpr uint32_t kOsdDurationMs = 2500;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const Rect&) const = default;
};

// The logical width an aspect mode asks for: 240 in 3:4, 568 in 16:9, and in
// automatic mode 240 for a window taller than wide, else 568. Without a
// window (hasWindow false) the automatic mode gives 568.
int determineTargetWidth(int aspectMode, bool hasWindow, int winW, int winH);

// The window size to open with, from the saved size (0 when none). A saved
// 540 x 960 is a portrait size written by earlier builds: it is replaced and
// `forgetSaved` tells the caller to clear it. A saved side larger than the
// display's usable area (displayW x displayH; 0 when unknown) is cut to it,
// so a size saved on a bigger monitor still opens a window.
struct InitialWindow {
    int w = 0, h = 0;
    bool forgetSaved = false;
};
InitialWindow initialWindowSize(int savedW, int savedH, int aspectMode, int displayW = 0, int displayH = 0);

// Mode arithmetic: out-of-range modes count as automatic.
int normalizeAspectMode(int mode);
int nextAspectMode(int mode);
int prevAspectMode(int mode);
int nextBezelMode(int mode);
// 30 becomes 15, anything else 30.
int toggledFps(int fps);

// OSD labels of the display settings.
const char* aspectLabel(int mode, int logicalWidth);
const char* bezelLabel(int mode);
const char* fpsLabel(int fps);
const char* fullscreenLabel(bool fullscreen);

// The game image scaled by the largest fractional factor that fits the output,
// centred (the fit is computed in single precision and truncated).
Rect letterboxRect(int outW, int outH, int gameW, int gameH);

// The parts of an outW x outH output that the game rectangle leaves
// uncovered (the bars), at most four: above, below, left, right. The game
// picture is drawn opaque over its rectangle, so only these need clearing.
struct BarRects {
    Rect r[4];
    int count = 0;
};
BarRects barRects(int outW, int outH, const Rect& game);

// The bezel image is 1920 x 1080; its outer 555 columns on each side are
// stretched over the bars left and right of the game rectangle.
inline constexpr int kBezelImageW = 1920;
inline constexpr int kBezelImageH = 1080;
inline constexpr int kBezelStripW = 555;
struct BezelRects {
    Rect leftSrc, leftDst, rightSrc, rightDst;
};
BezelRects bezelRects(const Rect& game, int outW, int outH);
// Bezels are drawn only around the 240-wide image, when there are side bars
// and the mode's bezel texture exists.
bool bezelVisible(int gameWidth, const Rect& game, int bezelMode, bool textureLoaded);

// Motor strengths for Platform::rumble.
struct RumbleLevels {
    uint16_t low = 0, high = 0;
};
RumbleLevels rumbleLevels(float strength);

// Frame pacer: the frame period in performance-counter counts.
uint64_t framePeriodCounts(int fps, uint64_t frequency);
// The wait for a frame's end is one nap, ended early by the wake-up delay
// recent naps showed, and a spin over whatever is left. A nap costs the
// thread tens of microseconds of CPU however short it is; a spin costs all
// of its length. How long to nap (nanoseconds) with `remaining` counts
// left; 0 means spin.
uint64_t pacerNapNs(uint64_t remaining, uint64_t frequency, uint64_t wakeDelayNs);
// The wake-up delay estimate after a nap that woke `lateNs` after it was
// due: a running average, each sample and the result capped so that a
// stall does not turn the next frames' waits into long spins.
uint64_t pacerWakeDelayNs(uint64_t estimateNs, int64_t lateNs);
constexpr uint64_t kPacerInitialWakeDelayNs = 100000;

}  // namespace vt
