// The bundled demo in the real platform and VM, played through pushed SDL
// key events the way the program's frame loop plays it: to the field, the
// notice board's talk box open, then F2 (language) and F7 (aspect) pressed,
// with the screen checked on the very next frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Display.h"
#include "Platform.h"
#include "Screen.h"
#include "SettingsStore.h"
#include "VM.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

constexpr uint32_t kHudColour = 0xFF14284A;
constexpr uint32_t kGold = 0xFFC8A040;
// The talk box: 60 rows high, 6 pixels above the bottom and from both sides;
// its gold frame runs one pixel inside (checked 40 pixels in from each end,
// clear of the corner ornaments).
constexpr int kBoxTop = 320 - 60 - 6;
constexpr int kBoxGoldRow = kBoxTop + 1;

class DemoLive : public ::testing::Test {
protected:
    fs::path oldCwd, dir;
    VM* vm = nullptr;
    ThreadCtx* mainCtx = nullptr;
    Object* midlet = nullptr;

    // A scratch working directory laid out as the program finds the demo
    // when run from the build directory: "assets" holds the game, and
    // assets/lang the language directories of the repository.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        oldCwd = fs::current_path();
        dir = fs::temp_directory_path() / ("vt_demo_live_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
        fs::create_directories(dir / "data" / "vantorre_zare");
        for (const auto& entry : fs::directory_iterator(VT_DEMO_GAME)) {
            fs::create_symlink(entry.path(), dir / "assets" / entry.path().filename());
        }
        fs::create_directory_symlink(VT_LANG_DIR, dir / "assets" / "lang");
        fs::current_path(dir);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }

    // The VM goes before the platform: its sound players free their music
    // only while the mixer is still open.
    // A game thread that does not end keeps the VM (as the program does at exit).
    void TearDown() override {
        if (vm && stopGame()) {
            forgetDisplay();
            delete vm;
            delete mainCtx;
        }
        Platform::shutdown();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        fs::current_path(oldCwd);
        fs::remove_all(dir);
    }

    // Starts the demo with the given settings, as the program does.
    void boot(const std::string& language, int aspectMode) {
        std::ofstream(dir / "data" / "vantorre_zare" / "vt_settings.ini")
            << "[Video]\nbezel_mode=0\ntarget_fps=30\naspect_mode=" << aspectMode
            << "\nfullscreen=0\n[Localization]\nlanguage=" << language << "\n";
        resetSettings();
        ASSERT_TRUE(Platform::init(1));
        forgetDisplay();
        vm = new VM();
        vm->init("assets");
        mainCtx = new ThreadCtx(uint32_t(vm->nextThreadId++));
        vm->threads.push_back(mainCtx);
        vm->mainCtx = mainCtx;
        vm->mainThreadId = SDL_ThreadID();
        g_screenGraphics = vm->alloc<GraphicsObj>(vm->findClass("javax/microedition/lcdui/Graphics"),
                                                  Kind::Graphics);
        resetClip(g_screenGraphics);
        vm->roots.push_back(g_screenGraphics);

        vm->gilLock();
        tctx = mainCtx;
        ClassInfo* cls = vm->mustClass("rpg/RPGMainEx");
        midlet = vm->newObject(cls);
        vm->roots.push_back(midlet);
        Value self = Value::ofRef(midlet);
        vm->invoke(vm->mustMethod(cls, "<init>:()V"), &self, nullptr);
        vm->invokeVirtual(midlet, "startApp:()V", nullptr, 0, nullptr);
        tctx = nullptr;
        vm->gilUnlock();
    }

    // destroyApp stops the demo's game thread; the VM may go once it has ended.
    bool stopGame() {
        vm->gilLock();
        tctx = mainCtx;
        Value unconditional = Value::ofInt(1);
        vm->invokeVirtual(midlet, "destroyApp:(Z)V", &unconditional, 1, nullptr);
        tctx = nullptr;
        vm->gilUnlock();
        for (int i = 0; i < 200 && vm->hostThreads > 0; ++i) SDL_Delay(10);
        EXPECT_EQ(vm->hostThreads, 0u) << "the game thread did not end";
        return vm->hostThreads == 0;
    }

    // One pass of the program's frame loop: events, the serial call and the
    // paint under the lock, presentation, and a frame's wait.
    void frame() {
        ASSERT_TRUE(Platform::pollEvents(*vm));
        vm->gilLock();
        tctx = mainCtx;
        if (Object* runnable = takeSerialRunnable(*vm)) {
            vm->invokeVirtual(runnable, "run:()V", nullptr, 0, nullptr);
        }
        if (Object* d = currentDisplayable()) {
            resetClip(g_screenGraphics);
            g_screenGraphics->tx = 0;
            g_screenGraphics->ty = 0;
            Value g = Value::ofRef(g_screenGraphics);
            vm->invokeVirtual(d, "paint:(Ljavax/microedition/lcdui/Graphics;)V", &g, 1, nullptr);
        }
        tctx = nullptr;
        vm->gilUnlock();
        Platform::present();
        SDL_Delay(33);
    }

    // Runs frames until `done` holds, at most `limit` of them.
    bool framesUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (::testing::Test::HasFatalFailure()) return false;
            if (done()) return true;
        }
        return false;
    }

    static void press(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }

    static uint32_t pixel(int x, int y) { return g_screenBuffer[size_t(y) * g_screenWidth + x]; }

    static std::vector<uint32_t> region(int x0, int y0, int x1, int y1) {
        std::vector<uint32_t> out;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) out.push_back(pixel(x, y));
        }
        return out;
    }

    static int countColour(const std::vector<uint32_t>& pixels, uint32_t colour) {
        int n = 0;
        for (uint32_t p : pixels) n += p == colour;
        return n;
    }

    static bool onTitle() { return pixel(1, 1) == 0xFF0A0A2A; }
    static bool onField() { return pixel(1, 1) == kHudColour && pixel(1, 14) == kGold; }
    static bool talkBoxOpen() {
        return onField() && pixel(40, kBoxGoldRow) == kGold && pixel(g_screenWidth - 40, kBoxGoldRow) == kGold;
    }

    // The four text lines of the talk box, short of the blinking page cursor
    // at its bottom right.
    static std::vector<uint32_t> talkText() { return region(16, kBoxTop + 7, 220, kBoxTop + 50); }
    // The area name at the left of the status bar.
    static std::vector<uint32_t> areaName() { return region(4, 1, 130, 12); }

    // Title, its menu, "New Game", the first free slot, then the notice board
    // the hero faces at the start; the talk box's page is shown whole.
    void openNoticeBoard() {
        ASSERT_TRUE(framesUntil(onTitle)) << "no title screen";
        for (int i = 0; i < 3; ++i) {
            press(SDLK_RETURN);
            for (int k = 0; k < 8; ++k) frame();
        }
        ASSERT_TRUE(framesUntil(onField)) << "the new game did not reach the field";
        for (int k = 0; k < 10; ++k) frame();  // the fade-in
        press(SDLK_RETURN);
        ASSERT_TRUE(framesUntil(talkBoxOpen, 60)) << "the notice board's talk box did not open";
        press(SDLK_RETURN);  // the rest of the page at once
        for (int k = 0; k < 4; ++k) frame();
        ASSERT_TRUE(talkBoxOpen());
    }
};

TEST_F(DemoLive, F2ChangesTheOpenTalkBoxAndTheAreaNameOnTheNextFrame) {
    boot("en", 1);
    openNoticeBoard();
    ASSERT_EQ(g_screenWidth, 240);
    const std::vector<uint32_t> english = talkText();
    const std::vector<uint32_t> englishArea = areaName();
    ASSERT_GT(countColour(english, 0xFFFFFFFF), 300);

    press(SDLK_F2);
    frame();
    EXPECT_NE(Platform::currentLanguage(), "en");
    ASSERT_TRUE(talkBoxOpen()) << "the talk box closed";
    const std::vector<uint32_t> translated = talkText();
    EXPECT_TRUE(translated != english) << "the talk box still shows the English page";
    // A whole page of white text, not an emptied table's "?".
    EXPECT_GT(countColour(translated, 0xFFFFFFFF), 300);
    EXPECT_TRUE(areaName() != englishArea) << "the map's area name did not change";

    // Round the list (pt, en, it, es) back to English: the same pixels again.
    for (int i = 0; i < 3 && Platform::currentLanguage() != "en"; ++i) {
        press(SDLK_F2);
        frame();
    }
    ASSERT_EQ(Platform::currentLanguage(), "en");
    EXPECT_TRUE(talkText() == english);
    EXPECT_TRUE(areaName() == englishArea);
}

TEST_F(DemoLive, AWidthChangeReachesTheNextFrame) {
    boot("en", 1);
    openNoticeBoard();
    ASSERT_EQ(g_screenWidth, 240);

    press(SDLK_F7);  // 3:4 -> 16:9
    frame();
    ASSERT_EQ(g_screenWidth, 568);
    EXPECT_TRUE(talkBoxOpen()) << "the talk box does not span the wide screen";
    EXPECT_EQ(pixel(567, 14), kGold) << "the status bar does not span the wide screen";

    press(SDLK_F7);  // 16:9 -> automatic (wide for the landscape window)
    press(SDLK_F7);  // -> 3:4
    frame();
    ASSERT_EQ(g_screenWidth, 240);
    EXPECT_TRUE(talkBoxOpen());
    EXPECT_EQ(pixel(239, 14), kGold);
}

}  // namespace
}  // namespace vt
