// The bundled demo at 568 wide, run frame by frame as the main loop does:
// once its field is up, the frame the host presents is exactly the frame the
// game painted (the status-bar widening belongs to the hosted game alone).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "BottomBar.h"
#include "Display.h"
#include "GameContract.h"
#include "Platform.h"
#include "Screen.h"
#include "SettingsStore.h"
#include "VM.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

// The demo's field: its status bar colour at (1, 1) and gold line at (1, 14).
bool fieldShown() {
    const int W = g_screenWidth;
    return g_screenBuffer[1 * W + 1] == 0xFF14284Au && g_screenBuffer[14 * W + 1] == 0xFFC8A040u;
}

// Runs under the interpreter lock on the main context, as the frame loop does.
void frameJava(VM& vm, ThreadCtx& mainCtx, bool pressFire) {
    vm.gilLock();
    tctx = &mainCtx;
    if (Object* r = takeSerialRunnable(vm)) vm.invokeVirtual(r, game::kRunnableRun, nullptr, 0, nullptr);
    if (Object* d = currentDisplayable()) {
        if (pressFire) {
            Value key = Value::ofInt(53);
            vm.invokeVirtual(d, game::kKeyPressed, &key, 1, nullptr);
            vm.invokeVirtual(d, game::kKeyReleased, &key, 1, nullptr);
        }
        resetClip(g_screenGraphics);
        g_screenGraphics->tx = 0;
        g_screenGraphics->ty = 0;
        Value g = Value::ofRef(g_screenGraphics);
        vm.invokeVirtual(d, game::kPaint, &g, 1, nullptr);
    }
    tctx = nullptr;
    vm.gilUnlock();
}

// The demo's game thread keeps running to the end of the process, so its VM
// is never destroyed (the frame loop's own shutdown does the same).
VM* s_vm = nullptr;

TEST(DemoWideField, PresentedAsPainted) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = fs::temp_directory_path() / ("vt_demo_field_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    struct Cleanup {
        fs::path dir, cwd;
        ~Cleanup() {
            Platform::shutdown();
            fs::current_path(cwd);
            fs::remove_all(dir);
        }
    } cleanup{dir, oldCwd};

    resetSettings();
    ASSERT_TRUE(Platform::init(1));
    Platform::setAspectMode(2, nullptr);
    ASSERT_EQ(g_screenWidth, 568);

    s_vm = new VM();
    VM& vm = *s_vm;
    vm.init(VT_DEMO_DIR);
    static ThreadCtx mainCtx(uint32_t(vm.nextThreadId++));
    vm.threads.push_back(&mainCtx);
    vm.mainCtx = &mainCtx;
    vm.mainThreadId = SDL_ThreadID();
    tctx = &mainCtx;
    g_screenGraphics = vm.alloc<GraphicsObj>(vm.findClass("javax/microedition/lcdui/Graphics"), Kind::Graphics);
    vm.roots.push_back(g_screenGraphics);
    tctx = nullptr;

    vm.gilLock();
    tctx = &mainCtx;
    ClassInfo* cls = vm.mustClass(game::kMainClass);
    Object* midlet = vm.newObject(cls);
    vm.roots.push_back(midlet);
    Value self = Value::ofRef(midlet);
    vm.invoke(vm.mustMethod(cls, game::kMidletInit), &self, nullptr);
    vm.invokeVirtual(midlet, game::kMidletStartApp, nullptr, 0, nullptr);
    tctx = nullptr;
    vm.gilUnlock();

    // Fire on the title, "New Game" and the first empty slot gets to the
    // field; a press every 20 frames, for at most 40 seconds of frames.
    bool reached = false;
    for (int frame = 1; frame <= 1200 && !reached; ++frame) {
        ASSERT_TRUE(Platform::pollEvents(vm));
        frameJava(vm, mainCtx, frame % 20 == 0);
        reached = fieldShown();
        const std::vector<uint32_t> painted(g_screenBuffer, g_screenBuffer + 568 * 320);
        Platform::present();
        if (reached) {
            // The field's bottom rows are not black where the widening
            // samples them, so a widening would have changed them.
            ASSERT_TRUE(bottomBarHasContent(painted.data(), 568, 320));
            EXPECT_EQ(std::vector<uint32_t>(g_screenBuffer, g_screenBuffer + 568 * 320), painted);
        }
        Platform::framePacerWait();
    }
    EXPECT_TRUE(reached) << "the demo's field never appeared";
    // The game thread may wake at any time from here on: leave it the lock
    // held forever, as the program's exit does.
    vm.gilLock();
}

}  // namespace
}  // namespace vt
