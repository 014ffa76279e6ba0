// Interpreter internals shared by the dispatch loop, the call entry and the
// resolution and error helpers. Not for use outside src/vm.
#pragma once

#include <cstdint>
#include <string>

#include "VM.h"

namespace vt {

// Runs the bytecode of `m` in a frame already laid out at `frame` by
// VM::invoke (locals filled, the rest zeroed, tctx->sp past the frame) and
// stores its return value in `*result`. Calls from bytecode to bytecode stay
// inside this one activation; only natives that call back into Java nest it.
// A JavaThrow not handled by any frame of the activation leaves it with
// tctx->sp pointing at the end of the entry frame (VM::invoke restores it).
void exec(VM& vm, Method* m, Value* frame, Value* result);

// ---- resolution: fills a constant-pool entry's caches on first use ----

// Resolves a Fieldref: cachedField, fieldSlot, fieldWide and hook. Fatal
// when the field does not exist.
void resolveFieldRef(VM& vm, ClassInfo* cls, CPEntry& e);
// Resolves a Methodref or InterfaceMethodref: cachedClass, memberKey,
// argSlots and retSlots.
void resolveMethodRef(VM& vm, ClassInfo* cls, CPEntry& e);
// The class named by a Class entry (mustClass), cached in cachedClass.
ClassInfo* resolveClassRef(VM& vm, ClassInfo* cls, uint16_t index);

// The static slot of a getstatic/putstatic whose fast path missed: resolves,
// initialises the owner, and caches the slot address in `staticSlot` once the
// owner is fully initialised and the field has no game hook. Entries with a
// hook never get `staticSlot`, so the fast path never sees them.
Value* staticSlotSlow(VM& vm, ClassInfo* cls, CPEntry& e);
// What getstatic pushes for an entry with a hook (`e.hook` != 0), executed
// by `m` at `pc`.
Value hookedGetStatic(VM& vm, CPEntry& e, Value* slot, Method* m, int pc);
// What putstatic stores for an entry with a hook.
Value hookedPutStatic(CPEntry& e, Value v);

// The target of an invokestatic or invokespecial site on first use (the
// ref's class and its superclasses, no virtual lookup), cached in
// cachedMethod. Initialising the class of a static target is the caller's.
Method* staticTarget(VM& vm, ClassInfo* cls, CPEntry& e);
Method* specialTarget(VM& vm, ClassInfo* cls, CPEntry& e);
// The target of a virtual or interface call whose one-entry receiver cache
// missed; refills the cache. "clone" on an array gives the array-clone native.
Method* virtualTarget(VM& vm, CPEntry& e, Object* receiver);

// The value ldc/ldc_w pushes for pool entry `index`.
Value ldcValue(VM& vm, ClassInfo* cls, uint16_t index);

// ---- allocation ----

// multianewarray: `counts` holds `dims` int slots, outermost count first.
Array* newMultiArray(VM& vm, const std::string& desc, const Value* counts, int dims);
// Element type character of a newarray type code (4..11).
char newarrayElemType(uint8_t typeCode);

// ---- type tests ----

// instanceof/checkcast against a resolved class; arrays match exactly the
// array types (all of them) and java/lang/Object.
bool isInstanceForCast(VM& vm, Object* obj, ClassInfo* target);

// ---- throwing and fatal errors ----

// Called inside a catch handler for a host exception other than JavaThrow
// that left `m` (a native, or a whole activation): std::bad_alloc becomes
// the game's OutOfMemoryError; anything else is fatal, logged with `m`.
[[noreturn]] void raiseHostException(VM& vm, const Method* m);

// The handler pc for an exception thrown at `pc` in `m`, or -1.
int32_t findHandler(VM& vm, Method* m, int pc, Object* ex);
[[noreturn]] void aioobe(VM& vm, Method* m, int pc, int32_t index, int32_t length);
[[noreturn]] void throwClassCast(VM& vm, Object* obj);
[[noreturn]] void throwStackOverflow(VM& vm);
[[noreturn]] void throwDivideByZero(VM& vm);
[[noreturn]] void fatalUnsupported(Method* m, int opcode, int pc);
[[noreturn]] void fatalWide(Method* m, int subOpcode);
[[noreturn]] void fatalBadRet(Method* m, int64_t target);
[[noreturn]] void fatalFieldSlot(const Object* obj, int32_t slot);

// "class.name" + descriptor for messages.
std::string methodLabel(const Method* m);

}  // namespace vt
