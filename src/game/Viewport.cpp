// The widescreen adaptation against the running game's classes and objects.
#include "Viewport.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Display.h"
#include "FieldAccess.h"
#include "GameLink.h"
#include "GameLock.h"
#include "Localization.h"
#include "PixelSpans.h"
#include "Platform.h"
#include "Screen.h"
#include "VM.h"
#include "ViewportLayout.h"

namespace vt {

namespace {

constexpr const char* kImageDesc = "Ljavax/microedition/lcdui/Image;";
constexpr const char* kGraphicsClass = "javax/microedition/lcdui/Graphics";

// Runs a static method of a loaded class, initialising the class first.
// Java exceptions are swallowed: the layout update goes on without it.
void callStatic(VM& vm, const char* cls, const char* key) {
    ClassInfo* c = loadedClass(vm, cls);
    if (!c) return;
    auto it = c->methodMap.find(key);
    if (it == c->methodMap.end() || !it->second->isStatic) return;
    try {
        vm.initClass(c);
        Value none[1] = {};
        Value result{};
        vm.invoke(it->second, none, &result);
    } catch (const JavaThrow&) {
    }
}

void shiftDi(VM& vm, int32_t delta) {
    if (delta == 0) return;
    for (const char* f : {"var_int_a", "var_int_c"})
        setVmStaticInt(vm, "di", f, getVmStaticInt(vm, "di", f, 0) + delta);
}

void runSteps(VM& vm, int32_t W, int32_t H) {
    int32_t oldBsL = kDefaultBsL;
    for (const ViewportStep& s : viewportSteps(W, H)) {
        switch (s.kind) {
        case ViewportStep::Int: setVmStaticInt(vm, s.cls, s.field, s.value); break;
        case ViewportStep::Byte: setVmStaticByte(vm, s.cls, s.field, int8_t(s.value)); break;
        case ViewportStep::ReadBsL: oldBsL = getVmStaticInt(vm, s.cls, s.field, kDefaultBsL); break;
        case ViewportStep::CallBsH: callStatic(vm, s.cls, s.field); break;
        case ViewportStep::ShiftDi: shiftDi(vm, s.value - oldBsL); break;
        }
    }
}

// Slots of the layout fields of one subclass of `n`, found once per class.
struct NSlots {
    int32_t a = -1, b = -1, e = -1, flag = -1;  // -1 when missing
};

int32_t instanceSlotIndex(ClassInfo* cls, std::string_view name, std::string_view desc) {
    NameCandidates c = fieldNameCandidates(name, typedPrefixOf(desc));
    for (ClassInfo* k = cls; k; k = k->super)
        for (std::string_view n : c.names) {
            if (n.empty()) continue;
            for (const FieldInfo& f : k->fields)
                if (!f.isStatic && f.name == n && f.desc == desc) return f.slot;
        }
    return -1;
}

// Every live instance of `n` (or of a subclass) gets its menu layout for the
// new height. The few window classes and their field slots are found first
// from the class table; the heap walk then only compares each plain
// object's class with them (it runs on every width change, over every live
// object).
void updateMenuObjects(VM& vm, int32_t H) {
    ClassInfo* n = loadedClass(vm, "n");
    if (!n) return;
    std::vector<std::pair<ClassInfo*, NSlots>> windows;
    for (auto& [name, cls] : vm.classes) {
        if (!cls || cls->isInterface || !vm.isSubclass(cls, n)) continue;
        NSlots s;
        s.a = instanceSlotIndex(cls, "a_", "I");
        s.b = instanceSlotIndex(cls, "b_", "I");
        s.e = instanceSlotIndex(cls, "var_boolean_e", "Z");
        s.flag = instanceSlotIndex(cls, "var_boolean_a", "Z");
        windows.emplace_back(cls, s);
    }
    const int32_t top = (H - 174) / 2;
    for (Object* o : vm.objects) {
        if (o->kind != Kind::Plain) continue;
        const NSlots* slots = nullptr;
        for (const auto& w : windows)
            if (w.first == o->cls) slots = &w.second;
        if (!slots) continue;
        auto* inst = static_cast<Instance*>(o);
        auto put = [inst](int32_t slot, int32_t v) {
            if (slot >= 0 && size_t(slot) < inst->slots().size()) inst->slots()[size_t(slot)] = Value::ofInt(v);
        };
        put(slots->a, 5);
        put(slots->b, top);
        put(slots->e, 1);
        put(slots->flag, 1);
    }
}

// An image whose pixels the host replaced: it is charged its new size, and
// its opaque flag (which lets draws copy rows) is worked out again, since
// the new pixels may hold transparent ones.
void pixelsReplaced(VM& vm, ImageObj* img, size_t bytesBefore) {
    img->opaque = spanOpaque(img->pixels.data(), img->pixels.size());
    vm.recharge(bytesBefore, img->bytes());
}

void resizeImage(VM& vm, ImageObj* img, int32_t W, int32_t H) {
    const size_t before = img->bytes();
    img->pixels = resizeKeepTopLeft(img->pixels, img->width, img->height, W, H);
    img->width = W;
    img->height = H;
    pixelsReplaced(vm, img, before);
    if (img->graphics) resetClip(img->graphics);
}

// The off-screen images of class `cm` take the new screen size.
void resizeOffscreenImages(VM& vm, int32_t W, int32_t H) {
    ClassInfo* cm = loadedClass(vm, "cm");
    if (!cm) return;
    for (const FieldInfo& f : cm->fields) {
        if (!f.isStatic || f.desc != kImageDesc || f.slot < 0 || size_t(f.slot) >= cm->statics.size()) continue;
        Object* o = cm->statics[size_t(f.slot)].ref;
        if (!o || o->kind != Kind::Image) continue;
        auto* img = static_cast<ImageObj*>(o);
        if (img->width == W && img->height == H) continue;
        resizeImage(vm, img, W, H);
        printf("[Viewport] cm offscreen ImageObj redimensionado para %dx%d\n", W, H);
    }
}

void redrawDfPanel(VM& vm, ImageObj* img, int32_t W, bool plain) {
    const size_t before = img->bytes();
    img->pixels.assign(size_t(W) * kDfPanelHeight, 0);
    img->width = W;
    img->height = kDfPanelHeight;
    if (!img->graphics) {
        ClassInfo* gc = vm.findClass(kGraphicsClass);
        if (!gc) return;
        img->graphics = vm.alloc<GraphicsObj>(gc, Kind::Graphics);
        img->graphics->target = img;
    }
    GraphicsObj* g = img->graphics;
    resetClip(g);
    GfxState s = graphicsState(g);
    drawDfPanel(PixelTarget{img->pixels.data(), W, kDfPanelHeight}, s, plain);
    g->color = s.color;
    pixelsReplaced(vm, img, before);
}

void resetDfState(VM& vm) {
    for (const char* f : {"var_short_c", "var_short_d", "var_short_e", "var_short_h"}) setVmStaticShort(vm, "df", f, 0);
    setVmStaticShort(vm, "df", "var_short_g", -1);
    for (const char* f : {"c", "d", "e", "h"}) setVmStaticShort(vm, "df", f, 0);
    setVmStaticShort(vm, "df", "g", -1);
}

// The status panel images held by the `cg` objects of class `df`.
void rebuildDfPanels(VM& vm, int32_t W) {
    ClassInfo* df = loadedClass(vm, "df");
    if (!df) return;
    Value* vi = staticSlotOf(df, "var_short_i", "S");
    const bool plain = vi && vi->i != 0;
    for (const FieldInfo& f : df->fields) {
        if (!f.isStatic || f.desc != "Lcg;" || (f.name != "var_cg_a" && f.name != "a")) continue;
        if (f.slot < 0 || size_t(f.slot) >= df->statics.size()) continue;
        Object* cg = df->statics[size_t(f.slot)].ref;
        if (!cg || cg->kind != Kind::Plain) continue;
        auto* inst = static_cast<Instance*>(cg);
        for (ClassInfo* k = cg->cls; k; k = k->super) {
            for (const FieldInfo& imf : k->fields) {
                if (imf.isStatic || imf.desc != kImageDesc || (imf.name != "a" && imf.name != "var_Image_a")) continue;
                if (imf.slot < 0 || size_t(imf.slot) >= inst->slots().size()) continue;
                Object* o = inst->slots()[size_t(imf.slot)].ref;
                if (!o || o->kind != Kind::Image) continue;
                redrawDfPanel(vm, static_cast<ImageObj*>(o), W, plain);
                printf("[Viewport] df.var_cg_a redimensionado para %dx37 com sucesso!\n", W);
            }
        }
        resetDfState(vm);
    }
}

void setRedrawFlags(VM& vm) {
    for (auto [cls, name] : {std::pair{"bs", "c"}, {"bs", "var_boolean_c"}, {"rpg/a", "a"},
                             {"rpg/a", "var_boolean_a"}, {"g", "var_boolean_a"}})
        setVmStaticBool(vm, cls, name, true);
}

// The canvas's "painting" latches, which would skip the next paint.
void clearPaintLatches(VM& vm, Object* displayable) {
    setVmStaticBool(vm, "f", "var_boolean_a", false);
    setVmStaticBool(vm, "f", "a", false);
    setVmInstanceBool(displayable, "var_boolean_a", false);
    setVmInstanceBool(displayable, "a", false);
}

// f.getWidth:()I
void f_getWidth(VM&, Value*, Value* result) { *result = Value::ofInt(g_screenWidth); }

// f.getHeight:()I
void f_getHeight(VM&, Value*, Value* result) { *result = Value::ofInt(g_screenHeight); }

}  // namespace

void updateJavaViewportVariables(VM& vm) {
    const int32_t W = g_screenWidth, H = g_screenHeight;
    runSteps(vm, W, H);
    updateHardcodedLanguageStrings(vm);
    updateMenuObjects(vm, H);
    resizeOffscreenImages(vm, W, H);
    rebuildDfPanels(vm, W);
    setRedrawFlags(vm);
    if (Object* d = currentDisplayable()) clearPaintLatches(vm, d);
    if (g_screenGraphics) resetClip(g_screenGraphics);
}

void forceRepaintImmediate(VM& vm) {
    {
        GameLock lock(vm);
        Object* d = currentDisplayable();
        if (!d) return;
        try {
            clearPaintLatches(vm, d);
            for (auto [cls, name] : {std::pair{"g", "var_boolean_a"}, {"g", "a"}, {"bs", "c"}, {"bs", "var_boolean_c"},
                                     {"rpg/a", "a"}, {"rpg/a", "var_boolean_a"}})
                setVmStaticBool(vm, cls, name, true);
            Value* az = staticSlot(vm, "f", "var_az_a", "Laz;");
            if (az && az->ref && az->ref->kind == Kind::Plain) {
                Method* m = vm.findMethod(az->ref->cls, "a:(II)V");
                if (!m) m = vm.findMethod(az->ref->cls, "void_a:(II)V");
                if (m && !m->isStatic) {
                    Value args[3] = {Value::ofRef(az->ref), Value::ofInt(g_screenWidth), Value::ofInt(g_screenHeight)};
                    vm.invoke(m, args, nullptr);
                }
            }
            if (g_screenGraphics) {
                resetClip(g_screenGraphics);
                g_screenGraphics->tx = 0;
                g_screenGraphics->ty = 0;
                // Looked up rather than called through invokeVirtual, which
                // stops the program when the method is missing.
                if (Method* paint = vm.findMethod(d->cls, "paint:(Ljavax/microedition/lcdui/Graphics;)V")) {
                    Value args[2] = {Value::ofRef(d), Value::ofRef(g_screenGraphics)};
                    vm.invoke(paint, args, nullptr);
                }
            }
        } catch (...) {
        }
    }
    uploadScreenNow();
}

void registerViewportNatives(VM& vm) {
    vm.natives["f.getWidth:()I"] = f_getWidth;
    vm.natives["f.getHeight:()I"] = f_getHeight;
}

}  // namespace vt
