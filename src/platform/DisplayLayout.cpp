// Window and frame geometry, display labels and pacing arithmetic.
#include "DisplayLayout.h"

#include <algorithm>

namespace vt {

namespace {

// Rows are searched in order by aspectLabel; the first row whose mode matches and whose width is 0
// or equal to the logical width gives the label.
struct AspectRow {
    int mode;
    int width;  // 0: any width
    const char* label;
};

// The automatic mode's 240-wide row must come before its any-width row, or the any-width row would
// match every width first.
const AspectRow kAspectLabels[] = {
    {kAspectAuto, kNarrowWidth, "Proporcao: Auto (3:4 Retrato Detectado)"},
    {kAspectAuto, 0, "Proporcao: Auto (16:9 Widescreen Detectado)"},
    {kAspect3x4, 0, "Proporcao: 3:4 Original (Molduras Vessra)"},
    {kAspect16x9, 0, "Proporcao: 16:9 True Widescreen (Mais Mapa)"},
};

// Indexed by bezel mode 0 to 2; bezelLabel checks the range before indexing.
const char* const kBezelLabels[] = {
    "Moldura: Vantorre Dare",
    "Moldura: Ardosia Escura",
    "Moldura: Preto Classico",
};

}  // namespace

// Fixed modes ignore the window. In automatic mode, a 720 x 1280 window gives 240. A window
// reported 0 wide, or no window at all, gives 568.
int determineTargetWidth(int aspectMode, bool hasWindow, int winW, int winH) {
    if (aspectMode == kAspect3x4) return kNarrowWidth;
    if (aspectMode == kAspect16x9) return kWideWidth;
    if (hasWindow && winW > 0 && winW < winH) return kNarrowWidth;
    return kWideWidth;
}

// With nothing saved (0 x 0) in 16:9 mode, the result is 1280 x 720. A saved 3000 x 2000 on a 1920
// x 1080 display becomes 1920 x 1080. The 540 x 960 case returns before any cut to the display.
InitialWindow initialWindowSize(int savedW, int savedH, int aspectMode, int displayW, int displayH) {
    InitialWindow r;
    int defaultW = aspectMode == kAspect3x4 ? 540 : 1280;
    if (savedW == 540 && savedH == 960) {
        r.forgetSaved = true;
        r.w = defaultW;
        r.h = 720;
        return r;
    }
    // A saved width below 240 or a height below 320, 0 included, falls back to the default. Only
    // saved sides are cut to the display, so the defaults are never cut.
    r.w = savedW >= kNarrowWidth ? savedW : defaultW;
    r.h = savedH >= kScreenHeight ? savedH : 720;
    if (savedW >= kNarrowWidth && displayW > 0) r.w = std::min(r.w, displayW);
    if (savedH >= kScreenHeight && displayH > 0) r.h = std::min(r.h, displayH);
    return r;
}

// Modes outside 0 to 2 become automatic. The steps wrap around: next(2) is 0 and prev(0) is 2.
int normalizeAspectMode(int mode) { return mode >= 0 && mode <= 2 ? mode : kAspectAuto; }
int nextAspectMode(int mode) { return (normalizeAspectMode(mode) + 1) % 3; }
int prevAspectMode(int mode) { return (normalizeAspectMode(mode) + 2) % 3; }
int nextBezelMode(int mode) { return mode >= 0 && mode <= 2 ? (mode + 1) % 3 : kBezelZare; }
int toggledFps(int fps) { return fps == 30 ? 15 : 30; }

const char* aspectLabel(int mode, int logicalWidth) {
    mode = normalizeAspectMode(mode);
    for (const AspectRow& row : kAspectLabels) {
        if (row.mode == mode && (row.width == 0 || row.width == logicalWidth)) return row.label;
    }
    return "";
}

const char* bezelLabel(int mode) { return mode >= 0 && mode <= 2 ? kBezelLabels[mode] : ""; }

const char* fpsLabel(int fps) {
    return fps == 15 ? "Taxa de Quadros: 15 FPS (Nostalgia J2ME)" : "Taxa de Quadros: 30 FPS (Fluido / Padrao)";
}

const char* fullscreenLabel(bool fullscreen) {
    return fullscreen ? "Tela Cheia: Ativada" : "Tela Cheia: Modo Janela";
}

// Example: a 1920 x 1080 output with a 568 x 320 game gives s = min(3.380, 3.375) = 3.375, so the
// image is 1917 x 1080 at (1, 0).
Rect letterboxRect(int outW, int outH, int gameW, int gameH) {
    Rect r;
    if (gameW <= 0 || gameH <= 0) return r;
    float s = std::min(static_cast<float>(outW) / gameW, static_cast<float>(outH) / gameH);
    r.w = static_cast<int>(gameW * s);
    r.h = static_cast<int>(gameH * s);
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

// The game rectangle is clipped to the output first. The top and bottom bars span the full width,
// while the side bars cover only the game's rows, so no two bars overlap. `add` drops rectangles
// of zero size, so the example above yields only a left bar {0,0,1,1080} and a right bar
// {1918,0,2,1080}.
BarRects barRects(int outW, int outH, const Rect& game) {
    BarRects b;
    auto add = [&b](int x, int y, int w, int h) {
        if (w > 0 && h > 0) b.r[b.count++] = Rect{x, y, w, h};
    };
    // The part of the game rectangle inside the output.
    const int x0 = std::clamp(game.x, 0, std::max(outW, 0)), x1 = std::clamp(game.x + game.w, x0, std::max(outW, 0));
    const int y0 = std::clamp(game.y, 0, std::max(outH, 0)), y1 = std::clamp(game.y + game.h, y0, std::max(outH, 0));
    if (game.empty() || x0 == x1 || y0 == y1) {
        add(0, 0, outW, outH);
        return b;
    }
    add(0, 0, outW, y0);
    add(0, y1, outW, outH - y1);
    add(0, y0, x0, y1 - y0);
    add(x1, y0, outW - x1, y1 - y0);
    return b;
}

// The right strip starts at column 1365 of the image. The destinations are not clamped here;
// callers check bezelVisible first.
BezelRects bezelRects(const Rect& game, int outW, int outH) {
    BezelRects b;
    b.leftSrc = {0, 0, kBezelStripW, kBezelImageH};
    b.leftDst = {0, 0, game.x, outH};
    b.rightSrc = {kBezelImageW - kBezelStripW, 0, kBezelStripW, kBezelImageH};
    b.rightDst = {game.x + game.w, 0, outW - (game.x + game.w), outH};
    return b;
}

bool bezelVisible(int gameWidth, const Rect& game, int bezelMode, bool textureLoaded) {
    return gameWidth == kNarrowWidth && game.x > 0 && (bezelMode == kBezelZare || bezelMode == kBezelSlate) &&
           textureLoaded;
}

// The high-frequency motor gets half the range: a strength of 0.5 gives 32767 and 16383.
RumbleLevels rumbleLevels(float strength) {
    if (strength <= 0.0f) return {0, 0};
    if (strength >= 1.0f) return {0xFFFF, 0x7FFF};
    return {static_cast<uint16_t>(static_cast<int>(0xFFFF * strength)),
            static_cast<uint16_t>(static_cast<int>(0x7FFF * strength))};
}

// A non-positive fps counts as 30. At a frequency of 1e9, 30 fps gives 33333333 counts
// (truncated).
uint64_t framePeriodCounts(int fps, uint64_t frequency) {
    if (fps <= 0) fps = 30;
    return static_cast<uint64_t>(1.0 / fps * static_cast<double>(frequency));
}

// With 5 ms left at a frequency of 1e9 and a wake delay of 100000 ns, the nap is 4900000 ns. A
// frequency of 0 always means spin.
uint64_t pacerNapNs(uint64_t remaining, uint64_t frequency, uint64_t wakeDelayNs) {
    constexpr uint64_t kShortestNapNs = 20000;  // shorter: spinning costs less than the nap
    if (frequency == 0) return 0;
    const double ns = static_cast<double>(remaining) * 1e9 / static_cast<double>(frequency);
    const double nap = ns - static_cast<double>(wakeDelayNs);
    return nap < static_cast<double>(kShortestNapNs) ? 0 : static_cast<uint64_t>(nap);
}

// The estimate moves one eighth of the way toward the clamped sample. For example, 100000 with a
// 900000 ns late wake gives 200000. A wake that came early counts as 0 late, so 100000 becomes
// 87500.
uint64_t pacerWakeDelayNs(uint64_t estimateNs, int64_t lateNs) {
    constexpr int64_t kSampleCapNs = 1000000, kEstimateCapNs = 400000;
    const int64_t sample = std::clamp<int64_t>(lateNs, 0, kSampleCapNs);
    const int64_t next = static_cast<int64_t>(estimateNs) + (sample - static_cast<int64_t>(estimateNs)) / 8;
    return static_cast<uint64_t>(std::clamp<int64_t>(next, 0, kEstimateCapNs));
}

}  // namespace vt
