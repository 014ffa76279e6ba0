// The SDL platform against SDL's headless drivers: start-up window sizes,
// presentation with letterbox, bezel and OSD, width changes from other
// threads, hot keys through the event loop, and the frame pacer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "OsdLayout.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"
#include "SettingsStore.h"
#include "TextMetrics.h"
#include "VM.h"

namespace fs = std::filesystem;
using vt::Platform;

namespace {

// Each test runs in a fresh working directory whose "ui" folder is the
// project's artwork, with its own storage directory for the settings.
class PlatformSdl : public ::testing::Test {
protected:
    fs::path oldCwd, dir;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        oldCwd = fs::current_path();
        dir = fs::temp_directory_path() / ("vt_plat_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data" / "vantorre_zare");
        fs::create_directory_symlink(fs::path(VT_SOURCE_DIR) / "assets" / "ui", dir / "ui");
        fs::current_path(dir);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        vt::resetSettings();
    }

    void TearDown() override {
        Platform::shutdown();
        fs::current_path(oldCwd);
        fs::remove_all(dir);
    }

    void writeSettings(const std::string& text) {
        std::ofstream(dir / "data" / "vantorre_zare" / "vt_settings.ini") << text;
    }

    static void windowSize(int& w, int& h) { SDL_GetWindowSize(vt::s_window, &w, &h); }

    // The colour of one output pixel after the last present.
    static uint32_t pixel(int x, int y) {
        uint32_t px = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(vt::s_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    }

    // The whole output after the last present, as 0xRRGGBB.
    static std::vector<uint32_t> window() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(vt::s_renderer, &w, &h);
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        SDL_RenderReadPixels(vt::s_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        for (uint32_t& p : px) p &= 0xFFFFFF;
        return px;
    }

    // Writes one pixel of the window surface behind the renderer's back: it
    // stays visible for as long as presents leave that pixel alone.
    static void scribble(int x, int y, uint32_t rgb) {
        SDL_Surface* s = SDL_GetWindowSurface(vt::s_window);
        ASSERT_NE(s, nullptr);
        static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = rgb;
    }

    // A frame in which every pixel differs from its neighbours, alpha included.
    static void fillPattern(uint32_t seed) {
        for (int i = 0; i < vt::g_screenWidth * vt::g_screenHeight; ++i) {
            vt::g_screenBuffer[i] = (static_cast<uint32_t>(i) * 2654435761u) ^ seed;
        }
    }

    void partialRedrawsMatchAFullRedraw();

    static void fillScreen(uint32_t argb) {
        std::fill(vt::g_screenBuffer, vt::g_screenBuffer + vt::g_screenWidth * vt::g_screenHeight, argb);
    }

    static void pushKey(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
};

}  // namespace

TEST_F(PlatformSdl, DefaultsOpenLandscapeWide) {
    ASSERT_TRUE(Platform::init(1));
    int w = 0, h = 0;
    windowSize(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(vt::g_screenWidth, 568);
    EXPECT_EQ(vt::g_screenHeight, 320);
    EXPECT_NE(vt::s_screenTexture, nullptr);
    EXPECT_FALSE(Platform::shouldQuit());
}

TEST_F(PlatformSdl, PortraitSavedSizeFromOldBuildsIsForgotten) {
    writeSettings("[Video]\nwindow_w=540\nwindow_h=960\naspect_mode=1\n");
    ASSERT_TRUE(Platform::init(1));
    int w = 0, h = 0;
    windowSize(w, h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(vt::g_screenWidth, 240);
    int sw = -1, sh = -1;
    Platform::savedWindowSize(sw, sh);
    EXPECT_EQ(sw, 0);
    EXPECT_EQ(sh, 0);
}

TEST_F(PlatformSdl, OversizedSavedWindowStillStarts) {
    // Saved on a larger monitor (or damaged): the program must still open a
    // window, no larger than the display (the dummy display is 1024 x 768).
    const char* saved[] = {"window_w=20000\nwindow_h=900\n", "window_w=5000\nwindow_h=4000\n"};
    for (const char* text : saved) {
        writeSettings(std::string("[Video]\n") + text);
        vt::resetSettings();
        ASSERT_TRUE(Platform::init(1)) << text;
        int w = 0, h = 0;
        windowSize(w, h);
        EXPECT_TRUE(w == 1024 || w == 1280) << text << w;  // cut to the display, or the default
        EXPECT_EQ(h, 768) << text;
        Platform::shutdown();
    }
}

TEST_F(PlatformSdl, NarrowModeLetterboxesWithBezelOrBlackBars) {
    writeSettings("[Video]\naspect_mode=1\nbezel_mode=2\n");
    ASSERT_TRUE(Platform::init(1));
    // A saved size would be cut to the 1024 x 768 dummy display.
    SDL_SetWindowSize(vt::s_window, 1280, 720);
    fillScreen(0xFF336699);
    Platform::present();
    EXPECT_EQ(vt::g_screenWidth, 240);
    EXPECT_EQ(pixel(369, 700), 0x000000u);  // bar
    EXPECT_EQ(pixel(370, 700), 0x336699u);  // game, 540 wide from x = 370
    EXPECT_EQ(pixel(909, 700), 0x336699u);
    EXPECT_EQ(pixel(910, 700), 0x000000u);

    Platform::toggleBezel();  // 2 -> 0: the "zare" artwork
    Platform::present();
    EXPECT_NE(pixel(100, 700), 0x000000u);
    EXPECT_NE(pixel(1180, 700), 0x000000u);
    EXPECT_EQ(pixel(400, 700), 0x336699u);
}

TEST_F(PlatformSdl, WideModeShowsFrameAsPaintedAndOsd) {
    writeSettings("[Video]\naspect_mode=2\n");
    ASSERT_TRUE(Platform::init(1));
    ASSERT_EQ(vt::g_screenWidth, 568);
    fillScreen(0xFF000000);
    // A piece that looks like the hosted game's status bar; with no game
    // running (no status-bar class) it is not widened.
    const int W = 568, H = 320, tile = (W - 120) / 2 - 60;
    for (int y = H - 33; y < H; ++y) {
        for (int x = tile; x < tile + 60; ++x) vt::g_screenBuffer[y * W + x] = 0xFF00FF00;
    }
    Platform::present();
    EXPECT_EQ(vt::g_screenBuffer[(H - 1) * W + 60], 0xFF000000u);
    // The 568 x 320 frame fills a 1278 x 720 rectangle at x = 1.
    EXPECT_EQ(pixel(1 + tile * 1278 / 568 + 2, 719), 0x00FF00u);
    EXPECT_EQ(pixel(1 + 60 * 1278 / 568 + 2, 719), 0x000000u);

    // The start-up banner is still up: its box starts at (82, 32) on 1280 x 720.
    uint32_t box = pixel(84, 34);
    EXPECT_NE(box, 0x000000u);
    EXPECT_LT(box & 0xFF, 0x40u);  // the dark box fill, not the picture
}

TEST_F(PlatformSdl, WidthRequestedOffTheMainThreadWaitsForPresent) {
    ASSERT_TRUE(Platform::init(1));
    ASSERT_EQ(vt::g_screenWidth, 568);
    std::thread([] { Platform::setAspectMode(1, nullptr); }).join();
    EXPECT_EQ(vt::g_screenWidth, 568);
    EXPECT_EQ(Platform::getAspectMode(), 1);
    Platform::present();
    EXPECT_EQ(vt::g_screenWidth, 240);
}

TEST_F(PlatformSdl, AutomaticModeFollowsWindowShape) {
    ASSERT_TRUE(Platform::init(1));
    SDL_SetWindowSize(vt::s_window, 600, 900);
    Platform::present();
    EXPECT_EQ(vt::g_screenWidth, 240);
    SDL_SetWindowSize(vt::s_window, 900, 600);
    Platform::present();
    EXPECT_EQ(vt::g_screenWidth, 568);
}

TEST_F(PlatformSdl, HotKeysThroughTheEventLoop) {
    ASSERT_TRUE(Platform::init(1));
    vt::VM vm;
    pushKey(SDLK_F5);
    pushKey(SDLK_F5, true);  // a system repeat does nothing
    pushKey(SDLK_F6);
    pushKey(SDLK_F7);
    EXPECT_TRUE(Platform::pollEvents(vm));
    EXPECT_EQ(Platform::bezelMode(), 1);
    EXPECT_EQ(Platform::getTargetFps(), 15);
    EXPECT_EQ(Platform::getAspectMode(), 1);
    EXPECT_EQ(vt::g_screenWidth, 240);

    // The settings were saved on each change.
    vt::resetSettings();
    vt::loadSettings();
    EXPECT_EQ(Platform::bezelMode(), 1);
    EXPECT_EQ(Platform::targetFps(), 15);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Platform::pollEvents(vm));
    EXPECT_TRUE(Platform::shouldQuit());
    EXPECT_FALSE(Platform::pollEvents(vm));
}

TEST_F(PlatformSdl, TouchToggleAndWindowResizeThroughTheEventLoop) {
    ASSERT_TRUE(Platform::init(1));
    vt::VM vm;
    // The overlay toggle of a 1280 x 720 landscape output sits at (53, 656).
    SDL_Event tap{};
    tap.type = SDL_FINGERDOWN;
    tap.tfinger.fingerId = 1;
    tap.tfinger.x = 53.0f / 1280;
    tap.tfinger.y = 656.0f / 720;
    // Its picture: a closed eye (white in the middle) while the overlay is
    // off, so a touch player can find it; an open eye (dark middle) while on.
    fillScreen(0xFF000000);
    auto toggleMiddle = [this] {
        Platform::present();
        return pixel(53, 656);
    };
    const uint32_t closedEye = toggleMiddle();
    EXPECT_GT(closedEye & 0xFF, 0x60u) << std::hex << closedEye;
    SDL_PushEvent(&tap);
    EXPECT_TRUE(Platform::pollEvents(vm));
    EXPECT_TRUE(vt::s_touchOverlayEnabled);
    const uint32_t openEye = toggleMiddle();
    EXPECT_NE(openEye, 0u);
    EXPECT_LT(openEye & 0xFF, 0x30u) << std::hex << openEye;
    SDL_PushEvent(&tap);
    EXPECT_TRUE(Platform::pollEvents(vm));
    EXPECT_FALSE(vt::s_touchOverlayEnabled);
    EXPECT_EQ(toggleMiddle(), closedEye);

    SDL_SetWindowSize(vt::s_window, 800, 600);
    EXPECT_TRUE(Platform::pollEvents(vm));
    int w = 0, h = 0;
    Platform::savedWindowSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

TEST_F(PlatformSdl, TextWidthFallsBackToBitmapFontWithoutFontFile) {
    ASSERT_TRUE(Platform::init(1));
    EXPECT_EQ(Platform::getTextWidth("abc", 20, 0), 60);
    EXPECT_EQ(Platform::getTextWidth("", 20, 0), 0);
}

TEST_F(PlatformSdl, PacerHoldsTheFrameRate) {
    writeSettings("[Video]\ntarget_fps=15\n");
    ASSERT_TRUE(Platform::init(1));
    Platform::framePacerWait();
    uint64_t start = SDL_GetPerformanceCounter();
    Platform::framePacerWait();
    double ms = (SDL_GetPerformanceCounter() - start) * 1000.0 / SDL_GetPerformanceFrequency();
    EXPECT_GE(ms, 1000.0 / 15 - 1.0);
}

TEST_F(PlatformSdl, OwnStretchShowsWhatSdlStretchShows) {
    struct Case {
        int aspect, w, h;
        bool overlay;
        const char* osd;  // a notice over the picture, or none
    };
    // Whole and fractional factors, 1:1, smaller than the game, portrait
    // layouts with the touch pad, the narrow screen between bars, and OSD
    // boxes (blended into the window by presentation itself).
    const char* banner = "Vantorre: Dare\n[F4: Nuvem | F5: Moldura | F6: FPS | F7: 16:9 | F9: Atualizar]";
    const Case cases[] = {
        {2, 1280, 720, false, ""},   {2, 1000, 700, false, "Moldura: Preto Classico"},
        {2, 568, 320, false, ""},    {2, 500, 300, false, banner},
        {1, 1280, 720, false, ""},   {1, 777, 1001, true, "Tela Cheia: Modo Janela"},
        {2, 1280, 720, true, banner}, {0, 600, 900, true, ""},
    };
    ASSERT_TRUE(Platform::init(1));
    Platform::showOsdMessage("");
    for (const Case& c : cases) {
        Platform::setAspectMode(c.aspect, nullptr);
        Platform::showOsdMessage("");
        vt::s_touchOverlayEnabled = c.overlay;
        SDL_SetWindowSize(vt::s_window, c.w, c.h);
        Platform::present();  // takes over the width of the mode
        fillPattern(static_cast<uint32_t>(c.w * 31 + c.h));
        if (*c.osd) Platform::showOsdMessage(c.osd);  // fully opaque for 2 s
        Platform::present();
        const std::vector<uint32_t> own = window();
        vt::setOwnStretchAllowed(false);
        Platform::present();
        const std::vector<uint32_t> sdl = window();
        vt::setOwnStretchAllowed(true);
        ASSERT_EQ(own.size(), sdl.size());
        size_t differing = 0;
        for (size_t i = 0; i < own.size(); ++i) differing += own[i] != sdl[i];
        EXPECT_EQ(differing, 0u) << c.w << "x" << c.h << " mode " << c.aspect << " width " << vt::g_screenWidth;
    }
    vt::s_touchOverlayEnabled = false;
}

TEST_F(PlatformSdl, UnchangedFramesAreLeftOnTheWindowAndChangesShow) {
    writeSettings("[Video]\naspect_mode=2\n");
    ASSERT_TRUE(Platform::init(1));
    SDL_SetWindowSize(vt::s_window, 1280, 720);
    Platform::showOsdMessage("");
    vt::VM vm;
    fillScreen(0xFF336699);
    Platform::present();
    EXPECT_EQ(pixel(640, 360), 0x336699u);

    // Nothing changed: the window is not drawn again.
    scribble(640, 360, 0x123456);
    Platform::present();
    EXPECT_EQ(pixel(640, 360), 0x123456u);
    // The frame changes after an unchanged one: it is shown.
    fillScreen(0xFF996633);
    Platform::present();
    EXPECT_EQ(pixel(640, 360), 0x996633u);

    // A notice over an unchanged frame appears, and goes again.
    Platform::showOsdMessage("Teste");
    Platform::present();
    int cellW = 0, cellH = 0;
    SDL_QueryTexture(vt::s_texFontOsd, nullptr, nullptr, &cellW, &cellH);
    const vt::CellSize cell = vt::osdCellSize(cellW, cellH);
    const vt::Rect box = vt::layoutOsdBox("Teste", 1280, 720, cell.w, cell.h).box;
    const int bx = box.x + 2, by = box.y + 2;
    EXPECT_NE(pixel(bx, by), 0x996633u);
    Platform::showOsdMessage("");
    Platform::present();
    EXPECT_EQ(pixel(bx, by), 0x996633u);

    // The window asks to be drawn again (uncovered, restored): it is.
    scribble(640, 360, 0x123456);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(vt::s_window);
    SDL_PushEvent(&exposed);
    EXPECT_TRUE(Platform::pollEvents(vm));
    Platform::present();
    EXPECT_EQ(pixel(640, 360), 0x996633u);
}

TEST_F(PlatformSdl, PartialRedrawsUnderTouchPadAndNoticesMatchAFullRedraw) {
    // The wide screen, whose picture the pad and notices lie on, and the
    // narrow one between bezels, over which they reach into the bars.
    for (const char* settings : {"[Video]\naspect_mode=2\n", "[Video]\naspect_mode=1\nbezel_mode=0\n"}) {
        SCOPED_TRACE(settings);
        writeSettings(settings);
        vt::resetSettings();
        partialRedrawsMatchAFullRedraw();
        Platform::shutdown();
    }
}

void PlatformSdl::partialRedrawsMatchAFullRedraw() {
    ASSERT_TRUE(Platform::init(1));
    SDL_SetWindowSize(vt::s_window, 1280, 720);
    Platform::showOsdMessage("");
    vt::s_touchOverlayEnabled = true;  // buttons blended over the picture
    // Window row 150 shows game row 66, and no button or notice lies on it:
    // a partial redraw leaves a scribble there. The rest of the window must
    // be what SDL's stretch draws from scratch.
    auto expectPartialMatchesFull = [](const char* what) {
        scribble(640, 150, 0x123456);
        Platform::present();
        EXPECT_EQ(pixel(640, 150), 0x123456u) << what;
        std::vector<uint32_t> partial = window();
        vt::setOwnStretchAllowed(false);
        Platform::present();
        std::vector<uint32_t> full = window();
        vt::setOwnStretchAllowed(true);
        Platform::present();
        partial[150 * 1280 + 640] = full[150 * 1280 + 640];
        size_t differing = 0;
        for (size_t i = 0; i < full.size(); ++i) differing += partial[i] != full[i];
        EXPECT_EQ(differing, 0u) << what;
    };
    fillPattern(1);
    Platform::present();
    // A band of rows and the bottom rows change, under the pad's buttons.
    for (int y : {100, 101, 102, 103, 300, 310, 319}) {
        for (int x = 0; x < vt::g_screenWidth; ++x) vt::g_screenBuffer[y * vt::g_screenWidth + x] ^= 0x00FF00FFu;
    }
    expectPartialMatchesFull("changed rows");
    // A notice appears over the unchanged picture, then goes.
    const char* notice = "Vantorre: Dare\n[F4: Nuvem | F5: Moldura | F6: FPS]";
    Platform::showOsdMessage(notice);
    expectPartialMatchesFull("notice shown");
    Platform::showOsdMessage(notice);
    Platform::present();
    Platform::showOsdMessage("");
    expectPartialMatchesFull("notice gone");
    vt::s_touchOverlayEnabled = false;
}
