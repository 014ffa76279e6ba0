// javax.microedition.lcdui.Displayable natives: every Displayable is full-screen and shown only while current.
#include "Display.h"
#include "MidpLibrary.h"
#include "NativeSupport.h"
#include "Screen.h"

namespace vt {

namespace {

// getWidth:()I -- the logical screen width (240, or wider on 16:9 screens).
void Displayable_getWidth(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(g_screenWidth);
}

// getHeight:()I
void Displayable_getHeight(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(g_screenHeight);
}

// isShown:()Z -- whether this object is the display's current Displayable.
void Displayable_isShown(VM& vm, Value* args, Value* result) {
    Object* self = args[0].ref;
    *result = Value::ofInt(self && self == currentDisplayable() ? 1 : 0);
}

const NativeRow kDisplayableNatives[] = {
    {"javax/microedition/lcdui/Displayable.getWidth:()I", Displayable_getWidth},
    {"javax/microedition/lcdui/Displayable.getHeight:()I", Displayable_getHeight},
    {"javax/microedition/lcdui/Displayable.isShown:()Z", Displayable_isShown},
};

}  // namespace

void registerDisplayable(VM& vm) { addNatives(vm, kDisplayableNatives); }

}  // namespace vt
