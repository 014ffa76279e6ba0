// Interpreter internals shared by the dispatch loop, the call entry and the
// resolution and error helpers. Not for use outside src/vm.
#pragma once

#include <cstdint>
#include <string>

#include "Opcodes.h"
#include "VM.h"

namespace vt {

// A frame on the thread's value stack: `maxLocals` locals (the arguments
// first), kLinkSlots slots that link a callee to its caller in the same
// activation, then the operand stack; Method::frameSlots covers all three
// with room to spare. A callee's locals begin where its caller pushed the
// arguments, so a call copies nothing.
constexpr int kLinkSlots = 3;

// Runs the bytecode of `m` in a frame already laid out at `frame` by
// VM::invoke (arguments in the first locals, the other locals zeroed,
// tctx->sp past the frame) and stores its return value in `*result`. Calls
// from bytecode to bytecode stay inside this one activation; only natives
// that call back into Java nest it. Java exceptions raised and handled inside
// the activation travel without a C++ throw; one that no frame of the
// activation handles leaves it as a JavaThrow (VM::invoke restores tctx->sp).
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

// The static slot of a getstatic/putstatic in its JVM form: resolves,
// initialises the owner, and caches the slot address in `staticSlot` once the
// owner is fully initialised and the field has no game hook. Entries with a
// hook never get `staticSlot`, so their instructions never turn quick.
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
// The target of a virtual or interface call whose first cache way missed:
// the site's other ways, then the receiver class's dispatch cache, then
// findMethod; a class new to the site takes a way. "clone" on an array gives
// the array-clone native.
Method* virtualTarget(VM& vm, CPEntry& e, Object* receiver);

// ---- quickening: rewriting a resolved instruction in place ----
//
// A quick form has the length of the instruction it replaces and its operand
// in host byte order; the operand is written before the opcode. Only the
// thread holding the interpreter lock runs bytecode, so no other thread can
// see a half-written instruction.

// Rewrites the instruction at `pc` into `quick` with the 16-bit operand `operand`.
void quicken(const uint8_t* pc, Opcode quick, uint16_t operand);
// Rewrites only the opcode (ldc keeps its one-byte pool index).
void quicken(const uint8_t* pc, Opcode quick);
// getstatic/putstatic at `pc` for entry `index`, once staticSlot is set (the
// owner initialised, no game hook); false while it must stay slow.
bool quickenStatic(const CPEntry& e, const uint8_t* pc, uint16_t index);
// getfield/putfield at `pc` of a resolved entry: the quick form carries the
// field's slot. Fatal for a slot that does not fit 16 bits.
void quickenField(const CPEntry& e, const uint8_t* pc);
// The same for an ALOAD_GETFIELD at pc: ALOAD_GETFIELD_Q with the slot, or
// for a two-slot field the aload_<n>; getfield it was fused from.
void quickenLocalField(const CPEntry& e, const uint8_t* pc);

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
// The exception VM::throwNew throws, made and logged but not thrown.
Object* newThrowable(VM& vm, const std::string& className, const std::string& message);
// The run-time errors the loop raises itself (see newThrowable).
Object* newNpe(VM& vm);
Object* newDivideByZero(VM& vm);
Object* newStackOverflow(VM& vm);
Object* newClassCast(VM& vm, Object* obj);
// A failed array access in `m` at `pc`: NullPointerException for a null
// array, else ArrayIndexOutOfBoundsException after its line on stderr.
Object* arrayFault(VM& vm, const Array* a, int32_t index, Method* m, int pc);
[[noreturn]] void fatalUnsupported(Method* m, int opcode, int pc);
// OP_UNKNOWN at `pc`: reports the byte the class file had there.
[[noreturn]] void fatalUnknownOpcode(Method* m, int pc);
[[noreturn]] void fatalWide(Method* m, int subOpcode);
[[noreturn]] void fatalBadRet(Method* m, int64_t target);
[[noreturn]] void fatalFieldSlot(const Object* obj, int32_t slot);

// "class.name" + descriptor for messages.
std::string methodLabel(const Method* m);

}  // namespace vt
