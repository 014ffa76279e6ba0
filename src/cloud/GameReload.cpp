// The reload of the running game after a restore, through the game's own
// methods found by name; anything the game lacks is skipped.
#include "GameReload.h"

#include <exception>

#include "CloudInternal.h"
#include "CloudTexts.h"
#include "FieldAccess.h"
#include "MenuOverrides.h"
#include "Platform.h"
#include "VM.h"
#include "boot_log.h"

namespace vt::cloud {

namespace {

// A static method of a class the game has, or null.
Method* staticMethod(VM& vm, ClassInfo* cls, const char* key) {
    if (!cls) return nullptr;
    Method* m = vm.findMethod(cls, key);
    // A method that exists but is not static counts as absent, so it is never invoked without an
    // object.
    return m && (m->accessFlags & 0x0008) ? m : nullptr;
}

// The object a static "a:()L<cls>;" accessor returns, or null.
Object* singleton(VM& vm, const char* cls, const char* key) {
    ClassInfo* ci = vm.findClass(cls);
    Method* m = staticMethod(vm, ci, key);
    if (!m) return nullptr;
    // The class is initialised before the call, so its static state is set up when the accessor
    // runs.
    vm.initClass(ci);
    Value result{};
    vm.invoke(m, nullptr, &result);
    return result.ref;
}

void reloadSteps(VM& vm) {
    ClassInfo* di = vm.findClass("di");
    if (di) vm.initClass(di);
    // When di or its slot is missing, gameState stays 1 and the title branch runs. Example: a slot
    // value of 3 takes the in-game branch.
    int gameState = 1;
    if (Value* d = staticSlotOf(di, "var_byte_d", "B")) gameState = d->i;

    if (Method* m = staticMethod(vm, di, "m:()V")) {
        vm.invoke(m, nullptr, nullptr);
        boot_log("[CloudSave] di.m() invocado com sucesso: slots de save recarregados da nuvem!\n");
    }

    if (di && gameState > 1) {
        boot_log("[CloudSave] Restauracao realizada IN-GAME (gameState=%d). Resetando memoria e retornando ao "
                 "menu...\n",
                 gameState);
        // The dialog is closed and the active menu reset before the game's own reset and
        // transition run.
        CloudSave::closeModal();
        bd_reset_active_menu();
        if (Object* e = singleton(vm, "rpg/e", "a:()Lrpg/e;")) {
            vm.invokeVirtual(e, "d:()V", nullptr, 0, nullptr);
            boot_log("[CloudSave] rpg.e.d() invocado com sucesso (mapa e recursos limpos).\n");
        }
        if (Object* bs = singleton(vm, "bs", "a:()Lbs;")) {
            // Two ints are passed to match the (BZ) descriptor, as the byte 2 and false.
            Value args[2] = {Value::ofInt(2), Value::ofInt(0)};
            vm.invokeVirtual(bs, "a:(BZ)V", args, 2, nullptr);
            boot_log("[CloudSave] bs.a((byte)2, false) invocado com sucesso: transicao iniciada!\n");
        }
        Platform::showOsdMessage(text(cloudtext::kOsdRestoredInGame));
    } else {
        ClassInfo* i = vm.findClass("i");
        ClassInfo* n = vm.findClass("n");
        Value* titleSlot = i ? staticSlotOf(i, "var_i_a", "Li;") : nullptr;
        Object* title = titleSlot ? titleSlot->ref : nullptr;
        if (title && n && vm.isInstance(title, n)) {
            Value* mode = instanceSlot(title, "var_byte_a", "B");
            Value* saved = di ? staticSlotOf(di, "var_byte_i", "B") : nullptr;
            // mode is raised from 0 to 1 only when di's var_byte_i is above 0; other values stay
            // unchanged.
            if (mode && saved && saved->i > 0 && mode->i == 0) *mode = Value::ofInt(1);
            if (vm.findMethod(n, "f:()V")) vm.invokeVirtual(title, "f:()V", nullptr, 0, nullptr);
        }
    }
    // These three flags are set after either branch, even when some of the calls above were
    // skipped.
    setStaticBool(vm, "bs", "c", true);
    setStaticBool(vm, "rpg/a", "a", true);
    setStaticBool(vm, "g", "a", true);
}

}  // namespace

// Every exception is logged here and none leaves this function, so a failed reload cannot escape
// into the per-frame caller.
void reloadGameAfterRestore(VM& vm) {
    try {
        reloadSteps(vm);
    } catch (const JavaThrow& t) {
        boot_log("[CloudSave] Erro ao recarregar saves na VM: %s\n", describeThrowable(vm, t.ex).c_str());
    } catch (const std::exception& e) {
        boot_log("[CloudSave] Erro ao recarregar saves na VM: %s\n", e.what());
    } catch (...) {
        boot_log("[CloudSave] Excecao desconhecida ao recarregar saves na VM.\n");
    }
}

}  // namespace vt::cloud
