// Entry into Java from host code: VM::invoke builds the first frame of an
// interpreter activation (or calls the native directly), VM::invokeVirtual
// dispatches by member key on a receiver.
#include <algorithm>

#include "GameHooks.h"
#include "HostStack.h"
#include "Interpreter.h"
#include "midp/Screen.h"

namespace vt {

// bs.f draws with whatever clip the previous drawing left on the screen.
void resetScreenClipForBsF() {
    if (g_screenGraphics) resetClip(g_screenGraphics);
}

// Each native that calls back into Java (toString from println, <clinit>
// from `new`, ...) nests another call of this function, and of exec, on the
// host stack; calls between bytecode methods do not. Nesting stops with the
// Java stack-overflow error while the host stack still has its reserve left,
// whatever a level costs in this build and however large the thread's stack.
void VM::invoke(Method* m, Value* args, Value* result) {
    Value ignored{};
    if (!result) result = &ignored;
    if (hostStackLow()) throwNew("java/lang/Error", "StackOverflow");
    if (m->native) {
        try {
            m->native(*this, args, result);
        } catch (const JavaThrow&) {
            throw;
        } catch (...) {
            raiseHostException(*this, m);
        }
        return;
    }
    if (m->code.empty()) fatal("método sem código: " + m->owner->name + "." + m->name + m->desc);
    m->hook = methodHookOf(m->owner->name, m->name);
    if (m->hook == kMethodHookBsF) resetScreenClipForBsF();
    if (!tctx) fatal("invoke chamado sem ThreadCtx ativo no método: " + m->owner->name + "." + m->name);

    ThreadCtx& t = *tctx;
    const uint64_t entrySp = t.sp;
    if (entrySp + uint64_t(m->frameSlots) >= t.stack.size()) throwNew("java/lang/Error", "StackOverflow");

    // Locals start with the arguments; the other locals start zeroed, so the
    // collector's conservative stack scan never takes stale references there
    // for live ones. The operand stack is written before it is read.
    Value* frame = t.stack.data() + entrySp;
    std::copy(args, args + m->paramSlots, frame);
    std::fill(frame + m->paramSlots, frame + m->maxLocals, Value{});
    t.sp = entrySp + uint64_t(m->frameSlots);
    try {
        exec(*this, m, frame, result);
    } catch (const JavaThrow&) {
        t.sp = entrySp;
        throw;
    } catch (...) {
        // A host exception from the interpreter itself (natives convert
        // their own where they are called): never past this activation.
        t.sp = entrySp;
        raiseHostException(*this, m);
    }
    t.sp = entrySp;
}

void VM::invokeVirtual(Object* receiver, const std::string& key, const Value* args, int argCount,
                       Value* result) {
    if (!receiver) npe();
    Method* m = findMethod(receiver->cls, key);
    if (!m) fatal("invokeVirtual: " + receiver->cls->name + "." + key);
    Value block[17];
    block[0] = Value::ofRef(receiver);
    std::copy(args, args + std::clamp(argCount, 0, 16), block + 1);
    invoke(m, block, result);
}

}  // namespace vt
