// Key delivery to the game's current Displayable and the game-state reads of
// the input rules, under the interpreter lock.
#include "GameLink.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "KeyCodes.h"
#include "Platform.h"
#include "VM.h"
#include "boot_log.h"
#include "game/GameContract.h"
#include "midp/Display.h"

namespace vt {

namespace {

// Display.vibrate rumbles the controllers through this hook: the MIDP
// natives are built below the platform and cannot call it themselves. Set
// before main runs, whenever the platform is part of the program.
[[maybe_unused]] const bool s_vibrateLinked = (g_vibrate = &Platform::rumble, true);

// Holds the interpreter lock for a scope unless the thread already owns it.
// Taking it on the main thread makes the main context current (gilLock);
// giving it back clears the context, which belongs to the next holder.
class GilScope {
public:
    explicit GilScope(VM& vm) : vm_(vm), taken_(!vm.isGilOwner()) {
        if (taken_) vm_.gilLock();
    }
    ~GilScope() {
        if (!taken_) return;
        tctx = nullptr;
        vm_.gilUnlock();
    }
    GilScope(const GilScope&) = delete;
    GilScope& operator=(const GilScope&) = delete;

private:
    VM& vm_;
    bool taken_;
};

// A thread without an interpreter context (no main context yet: tools and
// tests) runs the call on a temporary one. It is listed among the VM's
// threads while installed so the collector scans its stack, and has its own
// thread id so monitors tell it apart. Lock held.
class CtxScope {
public:
    explicit CtxScope(VM& vm) : vm_(vm) {
        if (tctx) return;
        temp_ = std::make_unique<ThreadCtx>(uint32_t(vm.nextThreadId++));
        vm.threads.push_back(temp_.get());
        tctx = temp_.get();
    }
    ~CtxScope() {
        if (!temp_) return;
        tctx = nullptr;
        auto& threads = vm_.threads;
        threads.erase(std::remove(threads.begin(), threads.end(), temp_.get()), threads.end());
    }
    CtxScope(const CtxScope&) = delete;
    CtxScope& operator=(const CtxScope&) = delete;

private:
    VM& vm_;
    std::unique_ptr<ThreadCtx> temp_;
};

// Cached location of the game's state byte di.d, per VM: its class and the
// index into the class's statics (null class: no such field).
VM* s_menuVm = nullptr;
ClassInfo* s_menuClass = nullptr;
int32_t s_menuSlot = 0;

// The static field `key` ("name:desc") declared by class `cls`, or null.
FieldInfo* staticField(VM& vm, const char* cls, const char* key) {
    ClassInfo* ci = vm.findClass(cls);
    if (!ci) return nullptr;
    FieldInfo* f = vm.findField(ci, key);
    if (!f || !f->isStatic || f->owner != ci || f->slot < 0 ||
        static_cast<size_t>(f->slot) >= ci->statics.size())
        return nullptr;
    return f;
}

Value* staticSlot(VM& vm, const char* cls, const char* key) {
    FieldInfo* f = staticField(vm, cls, key);
    return f ? &f->owner->statics[f->slot] : nullptr;
}

// Reads a static boolean; absent counts as false. Lock held by the caller.
bool staticBool(VM& vm, const char* cls, const char* key, bool& present) {
    Value* v = staticSlot(vm, cls, key);
    present = v != nullptr;
    return v && v->i != 0;
}

void setStaticBool(VM& vm, const char* cls, const char* name) {
    if (Value* v = staticSlot(vm, cls, (std::string(name) + ":Z").c_str())) *v = Value::ofInt(1);
}

void deliver(VM& vm, int code, bool pressed) {
    const char* method = pressed ? "keyPressed" : "keyReleased";
    // The display and its current Displayable change on the game's threads:
    // read them with the lock held.
    GilScope lock(vm);
    Object* target = currentDisplayable();
    if (!target) return;
    if (code == key::kFire && isMenuModeActive(vm)) code = key::kSoftLeft;
    CtxScope ctx(vm);
    Value arg = Value::ofInt(code);
    try {
        vm.invokeVirtual(target, pressed ? game::kKeyPressed : game::kKeyReleased, &arg, 1, nullptr);
    } catch (const JavaThrow& t) {
        boot_log("[Input Exception] Excecao Java em %s(%d): %s\n", method, code,
                 describeThrowable(vm, t.ex).c_str());
    } catch (const std::exception& e) {
        boot_log("[Input Exception] std::exception em %s(%d): %s\n", method, code, e.what());
    } catch (...) {
        boot_log("[Input Exception] Excecao desconhecida em %s(%d)!\n", method, code);
    }
}

}  // namespace

bool gameHasDisplayable(VM& vm) {
    GilScope lock(vm);
    return currentDisplayable() != nullptr;
}

void sendKeyPressed(VM& vm, int code) { deliver(vm, code, true); }

void sendKeyReleased(VM& vm, int code) { deliver(vm, code, false); }

bool isMenuModeActive(VM& vm) {
    GilScope lock(vm);
    if (s_menuVm != &vm) {
        s_menuVm = &vm;
        FieldInfo* f = staticField(vm, game::kStateClass, "d:B");
        s_menuClass = f ? f->owner : nullptr;
        s_menuSlot = f ? f->slot : 0;
    }
    return s_menuClass && s_menuClass->statics[s_menuSlot].i == 5;
}

bool gameHasStatusBar(VM& vm) {
    // Classes stay loaded for the VM's life, so a yes is remembered; the
    // class map changes on game threads, so it is read under the lock.
    static VM* s_barVm = nullptr;
    if (s_barVm == &vm) return true;
    GilScope lock(vm);
    auto it = vm.classes.find(game::kEngineClass);
    if (it == vm.classes.end() || !it->second) return false;
    s_barVm = &vm;
    return true;
}

bool selectShowsHash(VM& vm) {
    GilScope lock(vm);
    bool present = false;
    bool v = staticBool(vm, "eb", "var_boolean_f:Z", present);
    if (!present) v = staticBool(vm, "eb", "f:Z", present);
    if (v) return true;
    v = staticBool(vm, "g", "var_boolean_f:Z", present);
    if (!present) v = staticBool(vm, "g", "f:Z", present);
    return v;
}

void markGameLayoutChanged(VM& vm, bool withMenuFlags) {
    struct Flag {
        const char* cls;
        const char* name;
        bool menu;  // only after a window resize
    };
    static const Flag kFlags[] = {
        {"g", "var_boolean_a", true}, {"g", "a", true},           {"bs", "c", false},
        {"bs", "var_boolean_c", false}, {"rpg/a", "a", false}, {"rpg/a", "var_boolean_a", false},
    };
    GilScope lock(vm);
    for (const Flag& f : kFlags) {
        if (f.menu && !withMenuFlags) continue;
        setStaticBool(vm, f.cls, f.name);
    }
}

}  // namespace vt
