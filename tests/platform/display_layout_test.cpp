// Window and frame geometry: logical widths, start-up sizes, letterbox,
// bezels, labels, rumble and pacing arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DisplayLayout.h"

using vt::Rect;

// Auto (0) gives 240 only for a window taller than it is wide. A square window, no window or a
// zero width gives 568. Mode 1 forces 240, mode 2 forces 568, and mode 7 behaves as auto.
TEST(DisplayLayout, TargetWidthPerAspectMode) {
    struct Case {
        int mode;
        bool hasWindow;
        int w, h, expected;
    } cases[] = {
        {0, true, 1280, 720, 568}, {0, true, 720, 1280, 240}, {0, true, 800, 800, 568},
        {0, false, 720, 1280, 568}, {0, true, 0, 720, 568},   {1, true, 1280, 720, 240},
        {2, true, 720, 1280, 568},  {7, true, 720, 1280, 240}, {-1, false, 0, 0, 568},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vt::determineTargetWidth(c.mode, c.hasWindow, c.w, c.h), c.expected)
            << c.mode << " " << c.w << "x" << c.h;
    }
}

TEST(DisplayLayout, InitialWindowSizeFromSavedSize) {
    struct Case {
        int savedW, savedH, mode, w, h;
        bool forget;
    } cases[] = {
        {0, 0, 0, 1280, 720, false},    {0, 0, 1, 540, 720, false},    {540, 960, 0, 1280, 720, true},
        {540, 960, 1, 540, 720, true},  {200, 300, 0, 1280, 720, false}, {540, 700, 2, 540, 700, false},
        {240, 320, 0, 240, 320, false}, {1920, 1080, 1, 1920, 1080, false},
    };
    for (const Case& c : cases) {
        // With no saved size the mode's default applies: 1280x720, or 540x720 for mode 1. A saved
        // 540x960 is dropped and marked to be forgotten, 200x300 falls back to the default without
        // being forgotten, and 240x320 is kept.
        vt::InitialWindow r = vt::initialWindowSize(c.savedW, c.savedH, c.mode);
        EXPECT_EQ(r.w, c.w) << c.savedW << "x" << c.savedH << " mode " << c.mode;
        EXPECT_EQ(r.h, c.h) << c.savedW << "x" << c.savedH << " mode " << c.mode;
        EXPECT_EQ(r.forgetSaved, c.forget) << c.savedW << "x" << c.savedH;
    }
}

TEST(DisplayLayout, SavedWindowSizeIsCutToTheDisplay) {
    struct Case {
        int savedW, savedH, displayW, displayH, w, h;
    } cases[] = {
        {3840, 2160, 1920, 1080, 1920, 1080},  // saved on a bigger monitor
        {3000, 700, 1920, 1080, 1920, 700},
        {1280, 720, 1920, 1080, 1280, 720},    // fits: unchanged
        {3840, 2160, 0, 0, 3840, 2160},        // display unknown
        {0, 0, 1024, 600, 1280, 720},          // no saved size: the default stands
        {540, 960, 1024, 600, 1280, 720},      // the old portrait size is still forgotten
    };
    for (const Case& c : cases) {
        // Each side is cut to the display on its own, so 3000x700 becomes 1920x700; an unknown 0x0
        // display cuts nothing.
        vt::InitialWindow r = vt::initialWindowSize(c.savedW, c.savedH, 0, c.displayW, c.displayH);
        EXPECT_EQ(r.w, c.w) << c.savedW << "x" << c.savedH << " on " << c.displayW << "x" << c.displayH;
        EXPECT_EQ(r.h, c.h) << c.savedW << "x" << c.savedH << " on " << c.displayW << "x" << c.displayH;
    }
}

TEST(DisplayLayout, LetterboxIsFractionalAndCentred) {
    // 568x320 in 1280x720 scales by 720 / 320 = 2.25 to 1278 wide, which centres at (1280 - 1278)
    // / 2 = 1.
    EXPECT_EQ(vt::letterboxRect(1280, 720, 568, 320), (Rect{1, 0, 1278, 720}));
    EXPECT_EQ(vt::letterboxRect(1280, 720, 240, 320), (Rect{370, 0, 540, 720}));
    EXPECT_EQ(vt::letterboxRect(720, 1280, 240, 320), (Rect{0, 160, 720, 960}));
    // A scale of 480 / 320 = 1.5 gives a width of 360, and the offset (641 - 360) / 2 = 140.5 is
    // truncated to 140.
    EXPECT_EQ(vt::letterboxRect(641, 480, 240, 320), (Rect{140, 0, 360, 480}));
    EXPECT_TRUE(vt::letterboxRect(640, 480, 0, 320).empty());
}

TEST(DisplayLayout, BarsAreWhatTheGameLeavesUncovered) {
    // Every output pixel is in the game rectangle or in exactly one bar.
    struct Case {
        int outW, outH;
        Rect game;
        int bars;
    } cases[] = {
        {1280, 720, {1, 0, 1278, 720}, 2},    // thin side bars
        {1280, 720, {370, 0, 540, 720}, 2},
        {720, 1280, {0, 160, 720, 960}, 2},   // above and below
        {1280, 720, {0, 0, 1280, 720}, 0},    // covered: nothing to clear
        {800, 600, {100, 20, 500, 300}, 4},   // portrait overlay layout: the pad area below
        {800, 600, {-50, -10, 2000, 300}, 1}, // larger than the output on three sides
        {800, 600, {900, 0, 100, 100}, 1},    // off the output: all of it
        {800, 600, {0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        // A game inside the output on all sides leaves four bars. One that spills over three
        // sides, lies off the output or is empty leaves a single bar.
        const vt::BarRects b = vt::barRects(c.outW, c.outH, c.game);
        EXPECT_EQ(b.count, c.bars) << c.game.x << "," << c.game.y;
        std::vector<int> cover(size_t(c.outW) * c.outH, 0);
        auto paint = [&](const Rect& r) {
            for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, c.outH); ++y)
                for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, c.outW); ++x) ++cover[size_t(y) * c.outW + x];
        };
        paint(c.game);
        for (int i = 0; i < b.count; ++i) {
            const Rect& r = b.r[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= c.outW && r.y + r.h <= c.outH);
            paint(r);
        }
        // Each pixel must be covered exactly once, so bars may overlap neither the game nor each
        // other.
        EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), long(cover.size())) << c.game.x << "," << c.game.y;
    }
}

TEST(DisplayLayout, BezelStripsCoverBothBars) {
    Rect game = vt::letterboxRect(1280, 720, 240, 320);
    vt::BezelRects b = vt::bezelRects(game, 1280, 720);
    // The source strips are the 370-pixel bars scaled by 1080 / 720 = 1.5, which gives 555; the
    // right one starts at 1920 - 555 = 1365.
    EXPECT_EQ(b.leftSrc, (Rect{0, 0, 555, 1080}));
    EXPECT_EQ(b.leftDst, (Rect{0, 0, 370, 720}));
    EXPECT_EQ(b.rightSrc, (Rect{1365, 0, 555, 1080}));
    EXPECT_EQ(b.rightDst, (Rect{910, 0, 370, 720}));

    EXPECT_TRUE(vt::bezelVisible(240, game, vt::kBezelZare, true));
    EXPECT_TRUE(vt::bezelVisible(240, game, vt::kBezelSlate, true));
    EXPECT_FALSE(vt::bezelVisible(240, game, vt::kBezelNone, true));
    EXPECT_FALSE(vt::bezelVisible(240, game, vt::kBezelZare, false));
    EXPECT_FALSE(vt::bezelVisible(568, game, vt::kBezelZare, true));
    // The bezel needs the 240 width, a bezel other than none and the flag set. A game rectangle at
    // x = 0 leaves no left bar, and that hides it.
    EXPECT_FALSE(vt::bezelVisible(240, Rect{0, 100, 720, 960}, vt::kBezelZare, true));
}

TEST(DisplayLayout, ModeCyclesAndLabels) {
    EXPECT_EQ(vt::nextAspectMode(0), 1);
    // Aspect modes cycle through 0, 1 and 2 in either direction.
    EXPECT_EQ(vt::nextAspectMode(2), 0);
    EXPECT_EQ(vt::prevAspectMode(0), 2);
    EXPECT_EQ(vt::prevAspectMode(1), 0);
    EXPECT_EQ(vt::nextAspectMode(9), 1);  // an invalid mode counts as automatic
    EXPECT_EQ(vt::nextBezelMode(2), 0);
    // Toggling gives 15 from 30, and 30 from any other rate.
    EXPECT_EQ(vt::toggledFps(30), 15);
    EXPECT_EQ(vt::toggledFps(15), 30);
    EXPECT_EQ(vt::toggledFps(60), 30);

    EXPECT_STREQ(vt::aspectLabel(0, 240), "Proporcao: Auto (3:4 Retrato Detectado)");
    EXPECT_STREQ(vt::aspectLabel(0, 568), "Proporcao: Auto (16:9 Widescreen Detectado)");
    EXPECT_STREQ(vt::aspectLabel(1, 240), "Proporcao: 3:4 Original (Molduras Vessra)");
    EXPECT_STREQ(vt::aspectLabel(2, 568), "Proporcao: 16:9 True Widescreen (Mais Mapa)");
    EXPECT_STREQ(vt::bezelLabel(1), "Moldura: Ardosia Escura");
    EXPECT_STREQ(vt::fpsLabel(15), "Taxa de Quadros: 15 FPS (Nostalgia J2ME)");
    EXPECT_STREQ(vt::fullscreenLabel(false), "Tela Cheia: Modo Janela");
}

TEST(DisplayLayout, RumbleLevels) {
    struct Case {
        float strength;
        uint16_t low, high;
    } cases[] = {{0.5f, 32767, 16383}, {0.0f, 0, 0}, {-2.0f, 0, 0}, {1.0f, 0xFFFF, 0x7FFF}, {3.0f, 0xFFFF, 0x7FFF}};
    for (const Case& c : cases) {
        vt::RumbleLevels r = vt::rumbleLevels(c.strength);
        EXPECT_EQ(r.low, c.low) << c.strength;
        EXPECT_EQ(r.high, c.high) << c.strength;
    }
}

TEST(DisplayLayout, FramePacerArithmetic) {
    const uint64_t freq = 1000000000;  // a nanosecond counter
    // A period is the counter rate divided by the frame rate, truncated: 1000000000 / 15 =
    // 66666666.
    EXPECT_EQ(vt::framePeriodCounts(15, freq), 66666666u);
    EXPECT_EQ(vt::framePeriodCounts(30, freq), 33333333u);
    // One nap ends the wake-up delay early; a stretch too short to be worth
    // a nap is spun.
    EXPECT_EQ(vt::pacerNapNs(10000000, freq, 100000), 9900000u);
    // The nap is the remaining time less the wake-up delay: 130000 - 100000 = 30000 ns. At 110000
    // the 10000 ns left over is spun instead.
    EXPECT_EQ(vt::pacerNapNs(130000, freq, 100000), 30000u);
    EXPECT_EQ(vt::pacerNapNs(110000, freq, 100000), 0u);
    EXPECT_EQ(vt::pacerNapNs(90000, freq, 100000), 0u);
    // Counts convert to nanoseconds through the counter rate, so 2 ticks at 1000 Hz are 2 ms; a
    // zero rate gives no nap.
    EXPECT_EQ(vt::pacerNapNs(2, 1000, 0), 2000000u);  // a millisecond counter
    EXPECT_EQ(vt::pacerNapNs(1000, 0, 0), 0u);
    // The delay estimate follows the naps' lateness, but one stall (or a
    // nap woken early) moves it only so far.
    uint64_t delay = vt::kPacerInitialWakeDelayNs;
    for (int i = 0; i < 100; ++i) delay = vt::pacerWakeDelayNs(delay, 30000);
    EXPECT_NEAR(static_cast<double>(delay), 30000.0, 100.0);
    // Each sample moves the estimate an eighth of the way, with the sample held to 0..1000000 ns.
    // A 50 ms sample counts as 1 ms and adds 121250, and a negative lateness counts as 0 and takes
    // off 3750.
    EXPECT_EQ(vt::pacerWakeDelayNs(30000, 50000000), 30000u + (1000000u - 30000u) / 8);
    EXPECT_EQ(vt::pacerWakeDelayNs(30000, -5000000), 30000u - 30000u / 8);
    for (int i = 0; i < 100; ++i) delay = vt::pacerWakeDelayNs(delay, 50000000);
    // Repeated stalls stop the estimate at 400000 ns, though a single sample may count for up to
    // 1000000.
    EXPECT_EQ(delay, 400000u);
}
