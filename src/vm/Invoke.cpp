// Entry into Java from host code: VM::invoke builds the first frame of an
// interpreter activation (or calls the native directly), VM::invokeVirtual
// dispatches by member key on a receiver.
#include <algorithm>

#include "GameHooks.h"
#include "Interpreter.h"
#include "midp/Screen.h"

namespace vt {

// bs.f draws with whatever clip the previous drawing left on the screen.
void resetScreenClipForBsF() {
    if (g_screenGraphics) resetClip(g_screenGraphics);
}

namespace {

// Interpreter activations nested on this host thread. Calls between bytecode
// methods stay in one activation; each native that calls back into Java
// (toString from println, <clinit> from `new`, ...) opens another, on the
// host stack. Unbounded native recursion would exhaust the 2 MiB host stack
// of a game thread long before the value stack fills, so the depth is capped
// and reported like any other overflow.
constexpr int kMaxActivations = 1000;
thread_local int s_activations = 0;

struct ActivationScope {
    ActivationScope() { s_activations++; }
    ~ActivationScope() { s_activations--; }
};

}  // namespace

void VM::invoke(Method* m, Value* args, Value* result) {
    Value ignored{};
    if (!result) result = &ignored;
    if (m->native) {
        m->native(*this, args, result);
        return;
    }
    if (m->code.empty()) fatal("método sem código: " + m->owner->name + "." + m->name + m->desc);
    m->hook = methodHookOf(m->owner->name, m->name);
    if (m->hook == kMethodHookBsF) resetScreenClipForBsF();
    if (!tctx) fatal("invoke chamado sem ThreadCtx ativo no método: " + m->owner->name + "." + m->name);

    ThreadCtx& t = *tctx;
    const uint64_t entrySp = t.sp;
    if (entrySp + uint64_t(m->frameSlots) >= t.stack.size() || s_activations >= kMaxActivations) {
        throwNew("java/lang/Error", "StackOverflow");
    }
    ActivationScope scope;

    // Locals start with the arguments; the other locals start zeroed, so the
    // collector's conservative stack scan never takes stale references there
    // for live ones. The operand stack is written before it is read.
    Value* frame = t.stack.data() + entrySp;
    std::copy(args, args + m->paramSlots, frame);
    std::fill(frame + m->paramSlots, frame + m->maxLocals, Value{});
    t.sp = entrySp + uint64_t(m->frameSlots);
    try {
        exec(*this, m, frame, result);
    } catch (...) {
        t.sp = entrySp;
        throw;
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
