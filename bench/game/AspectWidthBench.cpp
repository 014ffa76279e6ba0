// Benchmark: one logical-width change (layout fields, the walk over every
// live object for the menu windows, off-screen images, the forced repaint)
// with the contract game running and a heap of N live objects.
//
// Usage: vt_bench_aspect [OBJECTS] [SWITCHES]   (defaults 1000000 and 40)
// Prints the median and the slowest switch in milliseconds. One frame at 30
// frames per second is 33 ms.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Display.h"
#include "PlatformState.h"
#include "Screen.h"
#include "VM.h"

using namespace vt;

int main(int argc, char** argv) {
    const long objects = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int switches = argc > 2 ? std::atoi(argv[2]) : 40;

    auto vm = std::make_unique<VM>();
    vm->init(VT_CONTRACT_GAME);
    ThreadCtx mainCtx(uint32_t(vm->nextThreadId++));
    vm->threads.push_back(&mainCtx);
    vm->mainCtx = &mainCtx;
    vm->mainThreadId = SDL_ThreadID();
    g_screenGraphics = vm->alloc<GraphicsObj>(vm->findClass("javax/microedition/lcdui/Graphics"), Kind::Graphics);
    resetClip(g_screenGraphics);
    vm->roots.push_back(g_screenGraphics);

    vm->gilLock();
    ClassInfo* main = vm->mustClass("rpg/RPGMainEx");
    Object* midlet = vm->newObject(main);
    vm->roots.push_back(midlet);
    Value self = Value::ofRef(midlet);
    vm->invoke(vm->mustMethod(main, "<init>:()V"), &self, nullptr);
    vm->invokeVirtual(midlet, "startApp:()V", nullptr, 0, nullptr);

    // The heap: one object in a hundred is a window (class l, a subclass of
    // n, whose fields the walk writes); the rest are the player records and
    // strings a game holds. All stay reachable through one array.
    Array* keep = vm->newRefArray(int32_t(objects));
    vm->roots.push_back(keep);
    ClassInfo* window = vm->mustClass("l");
    ClassInfo* record = vm->mustClass("g");
    for (long k = 0; k < objects; ++k) {
        Object* o = k % 100 == 0 ? static_cast<Object*>(vm->newInstance(window))
                                 : k % 3 == 0 ? static_cast<Object*>(vm->newStrUtf8("x"))
                                              : static_cast<Object*>(vm->newInstance(record));
        keep->refs()[k] = o;
    }
    tctx = nullptr;
    vm->gilUnlock();

    std::vector<double> ms;
    for (int k = 0; k < switches; ++k) {
        auto t0 = std::chrono::steady_clock::now();
        applyAspectWidth(k % 2 ? 240 : 568, vm.get());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // For scale: a bare walk over the heap that reads each object's header.
    std::vector<double> walk;
    for (int k = 0; k < switches; ++k) {
        auto t0 = std::chrono::steady_clock::now();
        size_t plain = 0;
        for (Object* o : vm->objects) plain += o->kind == Kind::Plain;
        walk.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (plain == 0) printf("-");
    }
    std::sort(walk.begin(), walk.end());
    std::sort(ms.begin(), ms.end());
    printf("aspect width switch with %zu live objects: median %.2f ms, slowest %.2f ms (%d switches)\n",
           vm->objects.size(), ms[ms.size() / 2], ms.back(), switches);
    printf("aspect width: a bare walk reading every object's header takes %.2f ms (median)\n", walk[walk.size() / 2]);
    forgetDisplay();
    g_screenGraphics = nullptr;
    return 0;
}
