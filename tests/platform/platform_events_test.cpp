// The event loop end to end: synthetic SDL events pushed into the queue of
// SDL's dummy video driver reach a logging Canvas (or the host) through
// Platform::pollEvents; and the display settings changed by the toggles come
// back on the next start.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Display.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"
#include "SettingsStore.h"
#include "VM.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

// A press logs the key code, a release 1000 + the key code (LogCanvas.java).
constexpr int kRel = 1000;

// One VM, loaded once per suite from VT_EVENTS_CLASSES, serves every test; each test gets its own
// temporary directory as working and data directory, reset settings and a fresh Platform::init,
// all undone in TearDown.
class PlatformEvents : public ::testing::Test {
protected:
    fs::path oldCwd, dir;

    static void SetUpTestSuite() {
        forgetDisplay();
        vm_ = new VM();
        vm_->init(VT_EVENTS_CLASSES);
    }
    static void TearDownTestSuite() {
        forgetDisplay();
        delete vm_;
        vm_ = nullptr;
    }

    void SetUp() override {
        // The dummy SDL drivers let Platform::init run without a real screen or sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        oldCwd = fs::current_path();
        // The pid and the test name keep each test's directory apart from other runs and other
        // tests.
        dir = fs::temp_directory_path() / ("vt_events_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data" / "vantorre_zare");
        fs::current_path(dir);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        resetSettings();
        ASSERT_TRUE(Platform::init(1));
        // Clearing the dialog-close time keeps the touch filter from dropping the first taps; d in
        // di is set to 5 by some tests for the game's menu, and count 0 empties the canvas log.
        s_modalClosedTime = 0;
        slot("di", "d:B") = Value::ofInt(0);
        slot("LogCanvas", "count:I") = Value::ofInt(0);
    }

    void TearDown() override {
        // SDL's keyboard array is written directly by setKeyHeld and outlives the test, so keys
        // forced down are cleared before the next test starts.
        setKeyHeld(SDL_SCANCODE_RIGHT, false);
        setKeyHeld(SDL_SCANCODE_UP, false);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Platform::shutdown();
        fs::current_path(oldCwd);
        fs::remove_all(dir);
    }

    static Value& slot(const char* cls, const char* key) {
        FieldInfo* f = vm_->findField(vm_->mustClass(cls), key);
        EXPECT_TRUE(f && f->isStatic) << cls << "." << key;
        return f->owner->statics[f->slot];
    }

    // The keys the Canvas received so far, in order.
    static std::vector<int> keyLog() {
        // The canvas appends each key to log and bumps count, so only the first count entries are
        // valid.
        auto* log = static_cast<Array*>(slot("LogCanvas", "log:[I").ref);
        const int n = slot("LogCanvas", "count:I").i;
        return std::vector<int>(log->ints(), log->ints() + n);
    }

    // Shows a new LogCanvas, as the game's startApp would.
    static void showCanvas() {
        // A stack thread context is registered and made current under the lock because the natives
        // run here expect a current thread; it is removed in reverse order before the function
        // returns.
        ThreadCtx ctx(uint32_t(vm_->nextThreadId++));
        vm_->threads.push_back(&ctx);
        vm_->gilLock();
        tctx = &ctx;
        Value args[2] = {Value::ofRef(nullptr), Value{}};
        Value display{};
        // Display.getDisplay is called with a null MIDlet, then the new LogCanvas is built through
        // its constructor and passed to Display.setCurrent.
        vm_->natives.at(kGetDisplay)(*vm_, args, &display);
        ClassInfo* cls = vm_->mustClass("LogCanvas");
        Object* canvas = vm_->newObject(cls);
        Value self = Value::ofRef(canvas);
        vm_->invoke(vm_->mustMethod(cls, "<init>:()V"), &self, nullptr);
        Value set[2] = {display, self};
        vm_->natives.at(kSetCurrent)(*vm_, set, nullptr);
        tctx = nullptr;
        vm_->gilUnlock();
        vm_->threads.pop_back();
    }

    // Pushed events do not touch SDL's keyboard state, which the direction
    // rules read to find what is still held: set it as a real key would.
    static void setKeyHeld(SDL_Scancode sc, bool down) {
        // SDL hands out this array as const; the cast writes into it so the direction rules see
        // the key as held or free.
        const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))[sc] = down ? 1 : 0;
    }

    // The scancode defaults to unknown for keys whose held state the tested rule never reads.
    static void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode sc = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    }

    static void pushButton(Uint32 type, SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(b);
        SDL_PushEvent(&e);
    }

    // A finger tap on the overlay toggle of the 1280 x 720 landscape output.
    static void pushToggleTap() {
        // Touch coordinates are fractions of the output, so pixel (53, 656) of 1280 x 720 is
        // divided by each side.
        SDL_Event e{};
        e.tfinger.fingerId = 1;
        e.tfinger.x = 53.0f / 1280;
        e.tfinger.y = 656.0f / 720;
        e.type = SDL_FINGERDOWN;
        SDL_PushEvent(&e);
        e.type = SDL_FINGERUP;
        SDL_PushEvent(&e);
    }

    // pollEvents returns false once a quit has been seen.
    bool poll() { return Platform::pollEvents(*vm_); }

    static inline const std::string kGetDisplay =
        "javax/microedition/lcdui/Display.getDisplay:(Ljavax/microedition/midlet/MIDlet;)"
        "Ljavax/microedition/lcdui/Display;";
    static inline const std::string kSetCurrent =
        "javax/microedition/lcdui/Display.setCurrent:(Ljavax/microedition/lcdui/Displayable;)V";
    static VM* vm_;
};

VM* PlatformEvents::vm_ = nullptr;

TEST_F(PlatformEvents, ReleasingTheSecondDirectionRepressesTheFirst) {
    showCanvas();
    setKeyHeld(SDL_SCANCODE_RIGHT, true);
    pushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    ASSERT_TRUE(poll());
    setKeyHeld(SDL_SCANCODE_UP, true);
    pushKey(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP);
    ASSERT_TRUE(poll());
    setKeyHeld(SDL_SCANCODE_UP, false);
    pushKey(SDL_KEYUP, SDLK_UP, SDL_SCANCODE_UP);
    ASSERT_TRUE(poll());
    // Up is never released: Right takes over again with a new press.
    EXPECT_EQ(keyLog(), (std::vector<int>{-4, -1, -4}));

    setKeyHeld(SDL_SCANCODE_RIGHT, false);
    pushKey(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    ASSERT_TRUE(poll());
    EXPECT_EQ(keyLog(), (std::vector<int>{-4, -1, -4, kRel - 4}));
    EXPECT_EQ(s_dir.activeDirection, 0);
}

// Return gives 53 outside the menu; with d in di set to 5 the same key gives -6.
TEST_F(PlatformEvents, ReturnIsTheLeftSoftKeyInTheMenu) {
    showCanvas();
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    pushKey(SDL_KEYUP, SDLK_RETURN);
    ASSERT_TRUE(poll());
    slot("di", "d:B") = Value::ofInt(5);
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    pushKey(SDL_KEYUP, SDLK_RETURN);
    ASSERT_TRUE(poll());
    EXPECT_EQ(keyLog(), (std::vector<int>{53, kRel + 53, -6, kRel - 6}));
}

// A lone Select taps 42; Select with Start moves the aspect mode from 0 to 1 and adds nothing to
// the log.
TEST_F(PlatformEvents, SelectAloneTapsStarAndSelectStartOnlyChangesTheAspect) {
    showCanvas();
    pushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK);
    pushButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_TRUE(poll());
    EXPECT_EQ(keyLog(), (std::vector<int>{42, kRel + 42}));

    ASSERT_EQ(Platform::getAspectMode(), 0);
    pushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK);
    pushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    pushButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
    pushButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_TRUE(poll());
    EXPECT_EQ(Platform::getAspectMode(), 1);
    EXPECT_EQ(keyLog(), (std::vector<int>{42, kRel + 42}));  // nothing more reached the game
}

// A tap at the dialog-close time is dropped and leaves the overlay off; a tap 351 ms later is
// accepted and switches the overlay on.
TEST_F(PlatformEvents, TapsRightAfterADialogClosedAreDropped) {
    s_modalClosedTime = SDL_GetTicks();
    pushToggleTap();
    ASSERT_TRUE(poll());
    EXPECT_FALSE(s_touchOverlayEnabled);

    s_modalClosedTime = SDL_GetTicks() - 351;
    pushToggleTap();
    ASSERT_TRUE(poll());
    EXPECT_TRUE(s_touchOverlayEnabled);
}

// Processing stops at the quit event, so the key pushed after it stays in the queue, nothing is
// logged, and a second poll also returns false.
TEST_F(PlatformEvents, QuitEndsTheLoopAndLeavesLaterEventsQueued) {
    showCanvas();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pushKey(SDL_KEYDOWN, SDLK_5);
    EXPECT_FALSE(poll());
    EXPECT_TRUE(Platform::shouldQuit());
    EXPECT_FALSE(poll());
    EXPECT_TRUE(keyLog().empty());
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
}

TEST_F(PlatformEvents, BottomBarWidensOnlyForTheGameWithItsStatusBarClass) {
    ASSERT_TRUE(poll());  // the platform now knows the VM
    ASSERT_EQ(g_screenWidth, 568);
    // tile = (568 - 120) / 2 - 60 = 164; a 60-wide green block fills the bottom 33 rows from that
    // column on a black frame.
    const int W = 568, H = 320, tile = (W - 120) / 2 - 60;
    std::fill(g_screenBuffer, g_screenBuffer + W * H, 0xFF000000u);
    for (int y = H - 33; y < H; ++y)
        for (int x = tile; x < tile + 60; ++x) g_screenBuffer[y * W + x] = 0xFF00FF00u;
    const std::vector<uint32_t> painted(g_screenBuffer, g_screenBuffer + W * H);
    auto shown = [] { return std::vector<uint32_t>(g_screenBuffer, g_screenBuffer + 568 * 320); };

    // Class bs not loaded: another game's frame is shown as painted.
    Platform::present();
    EXPECT_EQ(shown(), painted);

    vm_->gilLock();
    // findClass runs under the lock; class bs must now be loaded for the checks below.
    ASSERT_NE(vm_->findClass("bs"), nullptr);
    vm_->gilUnlock();
    // In its menu the game's bar is left alone too.
    slot("di", "d:B") = Value::ofInt(5);
    Platform::present();
    EXPECT_EQ(shown(), painted);

    slot("di", "d:B") = Value::ofInt(0);
    Platform::present();
    // With bs loaded and d back at 0, present leaves green at column 60 of the last row, black at
    // column 59, and black 34 rows from the bottom.
    EXPECT_EQ(g_screenBuffer[(H - 1) * W + 60], 0xFF00FF00u);
    EXPECT_EQ(g_screenBuffer[(H - 1) * W + 59], 0xFF000000u);
    EXPECT_EQ(g_screenBuffer[(H - 34) * W + 60], 0xFF000000u);
}

// Aspect mode 1, bezel, FPS and fullscreen toggles and the 900 x 600 window size are stored at
// shutdown and read back by the next init; aspect 1 gives a 240-wide screen and the FPS toggle a
// 15 fps target.
TEST_F(PlatformEvents, ToggledSettingsComeBackOnTheNextStart) {
    SDL_SetWindowSize(s_window, 900, 600);
    ASSERT_TRUE(poll());
    Platform::setAspectMode(1, vm_);
    Platform::toggleBezel();
    Platform::toggleFps();
    Platform::toggleFullscreen();
    const int bezel = Platform::bezelMode();
    Platform::shutdown();

    resetSettings();
    ASSERT_TRUE(Platform::init(1));
    EXPECT_EQ(Platform::getAspectMode(), 1);
    EXPECT_EQ(g_screenWidth, 240);
    EXPECT_EQ(Platform::bezelMode(), bezel);
    EXPECT_EQ(Platform::getTargetFps(), 15);
    EXPECT_TRUE(Platform::isFullscreen());
    int w = 0, h = 0;
    Platform::savedWindowSize(w, h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 600);
}

}  // namespace
}  // namespace vt
