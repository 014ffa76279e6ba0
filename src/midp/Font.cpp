// javax.microedition.lcdui.Font natives: one shared stateless font of fixed 7-pixel characters.
#include "MidpLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

constexpr const char* kFontClass = "javax/microedition/lcdui/Font";

// getDefaultFont:()Ljavax/microedition/lcdui/Font; -- made on the first call
// and pinned in the VM's roots; later calls find it there, so each VM has its
// own and nothing outlives the VM.
void Font_getDefaultFont(VM& vm, Value* args, Value* result) {
    ClassInfo* fontClass = vm.mustClass(kFontClass);
    for (Object* root : vm.roots) {
        if (root && root->cls == fontClass) {
            *result = Value::ofRef(root);
            return;
        }
    }
    Object* font = vm.newObject(fontClass);
    vm.roots.push_back(font);
    *result = Value::ofRef(font);
}

// substringWidth:(Ljava/lang/String;II)I -- 7 pixels per character; the
// string itself is not looked at.
void Font_substringWidth(VM& vm, Value* args, Value* result) {
    const int32_t len = args[3].i;
    *result = Value::ofInt(len > 0 ? static_cast<int32_t>(7u * static_cast<uint32_t>(len)) : 0);
}

const NativeRow kFontNatives[] = {
    {"javax/microedition/lcdui/Font.getDefaultFont:()Ljavax/microedition/lcdui/Font;", Font_getDefaultFont},
    {"javax/microedition/lcdui/Font.substringWidth:(Ljava/lang/String;II)I", Font_substringWidth},
};

}  // namespace

void registerFont(VM& vm) { addNatives(vm, kFontNatives); }

}  // namespace vt
