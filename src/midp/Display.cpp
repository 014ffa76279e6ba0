// javax.microedition.lcdui.Display natives: the one display, its current Displayable and the serial call.
#include "Display.h"

#include <algorithm>
#include <iterator>

#include "CoreLibrary.h"
#include "MidpLibrary.h"
#include "NativeSupport.h"

namespace vt {

DisplayObj* g_display = nullptr;
Object* g_serialRunnable = nullptr;
void (*g_vibrate)(float strength, int durationMs) = nullptr;

namespace {

constexpr const char* kDisplayClass = "javax/microedition/lcdui/Display";

// Display.vibrate: rumble strength and the longest rumble.
constexpr float kVibrateStrength = 0.6f;
constexpr int32_t kVibrateMaxMs = 1000;

// The runnable pinned in the VM's roots for callSerially: the pending one,
// or one the frame loop cleared from g_serialRunnable without unpinning.
// At most one such pin exists at a time.
Object* s_pinnedRunnable = nullptr;

void unpinRunnable(VM& vm) {
    if (!s_pinnedRunnable) return;
    auto it = std::find(vm.roots.rbegin(), vm.roots.rend(), s_pinnedRunnable);
    if (it != vm.roots.rend()) vm.roots.erase(std::next(it).base());
    s_pinnedRunnable = nullptr;
}

// getDisplay:(Ljavax/microedition/midlet/MIDlet;)Ljavax/microedition/lcdui/Display;
// The MIDlet is not looked at: there is one display for the whole run.
void Display_getDisplay(VM& vm, Value* args, Value* result) {
    if (!g_display) {
        g_display = vm.alloc<DisplayObj>(vm.mustClass(kDisplayClass), Kind::Display);
        vm.roots.push_back(g_display);
    }
    *result = Value::ofRef(g_display);
}

// setCurrent:(Ljavax/microedition/lcdui/Displayable;)V -- null allowed;
// ignored before the display exists.
void Display_setCurrent(VM& vm, Value* args, Value* result) {
    if (g_display) g_display->current = args[1].ref;
}

// getCurrent:()Ljavax/microedition/lcdui/Displayable;
void Display_getCurrent(VM& vm, Value* args, Value* result) {
    *result = Value::ofRef(currentDisplayable());
}

// callSerially:(Ljava/lang/Runnable;)V -- no queue: a runnable still pending
// is replaced (and so never runs).
void Display_callSerially(VM& vm, Value* args, Value* result) {
    unpinRunnable(vm);
    g_serialRunnable = args[1].ref;
    if (g_serialRunnable) {
        vm.roots.push_back(g_serialRunnable);
        s_pinnedRunnable = g_serialRunnable;
    }
}

// vibrate:(I)Z -- rumbles for at most a second; true even without a
// controller or for a non-positive duration.
void Display_vibrate(VM& vm, Value* args, Value* result) {
    const int32_t ms = args[1].i;
    if (ms > 0 && g_vibrate) g_vibrate(kVibrateStrength, std::min(ms, kVibrateMaxMs));
    *result = Value::ofInt(1);
}

// flashBacklight:(I)Z -- there is no backlight; reports success.
void Display_flashBacklight(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(1);
}

// numColors:()I
void Display_numColors(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(65536);
}

// numAlphaLevels:()I
void Display_numAlphaLevels(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(256);
}

// isColor:()Z
void Display_isColor(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(1);
}

// Thread.sleep shortens frame delays only while the game shows something.
bool displayShown() { return currentDisplayable() != nullptr; }

const NativeRow kDisplayNatives[] = {
    {"javax/microedition/lcdui/Display.getDisplay:(Ljavax/microedition/midlet/MIDlet;)Ljavax/microedition/lcdui/Display;",
     Display_getDisplay},
    {"javax/microedition/lcdui/Display.setCurrent:(Ljavax/microedition/lcdui/Displayable;)V", Display_setCurrent},
    {"javax/microedition/lcdui/Display.getCurrent:()Ljavax/microedition/lcdui/Displayable;", Display_getCurrent},
    {"javax/microedition/lcdui/Display.callSerially:(Ljava/lang/Runnable;)V", Display_callSerially},
    {"javax/microedition/lcdui/Display.vibrate:(I)Z", Display_vibrate},
    {"javax/microedition/lcdui/Display.flashBacklight:(I)Z", Display_flashBacklight},
    {"javax/microedition/lcdui/Display.numColors:()I", Display_numColors},
    {"javax/microedition/lcdui/Display.numAlphaLevels:()I", Display_numAlphaLevels},
    {"javax/microedition/lcdui/Display.isColor:()Z", Display_isColor},
};

}  // namespace

Object* currentDisplayable() { return g_display ? g_display->current : nullptr; }

Object* takeSerialRunnable(VM& vm) {
    Object* runnable = g_serialRunnable;
    g_serialRunnable = nullptr;
    unpinRunnable(vm);
    return runnable;
}

void forgetDisplay() {
    g_display = nullptr;
    g_serialRunnable = nullptr;
    s_pinnedRunnable = nullptr;
}

void registerDisplay(VM& vm) {
    addNatives(vm, kDisplayNatives);
    g_displayShown = displayShown;
}

}  // namespace vt
