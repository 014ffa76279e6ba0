// Class records: constant pool with its resolution caches, fields, methods.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Object.h"
#include "Value.h"

namespace vt {

class VM;
struct ClassInfo;
struct FieldInfo;
struct Method;

// A native: receives the VM, the argument slots (receiver first, a long in
// two slots) and the result slot; reports Java errors by throwing JavaThrow.
using NativeFn = void (*)(VM&, Value* args, Value* result);

// Constant-pool tags the reader accepts.
enum CpTag : uint8_t {
    kCpUtf8 = 1,
    kCpInteger = 3,
    kCpFloat = 4,
    kCpLong = 5,
    kCpDouble = 6,
    kCpClass = 7,
    kCpString = 8,
    kCpFieldref = 9,
    kCpMethodref = 10,
    kCpInterfaceMethodref = 11,
    kCpNameAndType = 12,
};

// One exception-table row; `endPc` is exclusive, `catchType` 0 catches all.
struct ExcEntry {
    uint16_t startPc = 0;
    uint16_t endPc = 0;
    uint16_t handlerPc = 0;
    uint16_t catchType = 0;
};

// Receiver classes a virtual or interface call site remembers with their
// targets. A site that sees more classes replaces its ways in turn and falls
// back on the receiver class's own dispatch cache (ClassInfo::dispatch).
constexpr int kCallCacheWays = 4;

// One constant-pool index: the parsed value plus resolution caches that are
// filled on first use and never invalidated (except the virtual-dispatch
// ways, which follow the receiver classes a call site sees).
struct CPEntry {
    uint8_t tag = 0;
    uint16_t index1 = 0;        // Class/String: utf8; refs: class; NameAndType: name
    uint16_t index2 = 0;        // refs: NameAndType; NameAndType: descriptor
    int32_t intValue = 0;       // Integer, or Float bits
    int64_t longValue = 0;      // Long, or Double bits
    std::string utf8;           // modified UTF-8 exactly as stored
    ClassInfo* cachedClass = nullptr;   // Class entry's class, or a method ref's class
    Str* cachedString = nullptr;        // interned string of a String entry
    FieldInfo* cachedField = nullptr;   // resolved Fieldref
    Method* cachedMethod = nullptr;     // invokestatic / invokespecial target
    std::string memberKey;              // "name:desc" of a method ref
    // Virtual and interface call sites: receiver classes seen (null = free
    // way) and the method found for each; way 0 is the one the loop tests.
    ClassInfo* cacheClass[kCallCacheWays] = {};
    Method* cacheMethod[kCallCacheWays] = {};
    uint8_t cacheNext = 0;              // the way the next new class replaces
    const std::string* selector = nullptr;  // interned memberKey of a method ref
    int32_t argSlots = 0;               // ref's argument slots, receiver excluded
    int32_t retSlots = 0;               // ref's return slots
    bool resolved = false;

    // Fast-path caches for the interpreter, filled with `cachedField`:
    Value* staticSlot = nullptr;        // &owner->statics[slot] of a static field
    int32_t fieldSlot = 0;              // FieldInfo::slot
    uint8_t fieldWide = 0;              // 1 when the field is a long or double
    uint8_t hook = 0;                   // interpreter's marker for game hooks, 0 none
    Value constant{};                   // what a quickened ldc pushes
};

struct FieldInfo {
    std::string name;
    std::string desc;
    uint16_t accessFlags = 0;
    int32_t slot = 0;            // instance slot, or index into owner->statics
    bool isStatic = false;
    ClassInfo* owner = nullptr;
    bool isRef = false;          // descriptor begins with 'L' or '['
    uint16_t constantValue = 0;  // pool index of ConstantValue, 0 = none
};

struct Method {
    std::string name;
    std::string desc;
    uint16_t accessFlags = 0;
    ClassInfo* owner = nullptr;
    std::vector<uint8_t> code;   // empty for abstract, native and synthesised methods
    int32_t maxStack = 0;
    int32_t maxLocals = 0;
    std::vector<ExcEntry> exceptionTable;
    int32_t argSlots = 0;        // receiver excluded
    int32_t retSlots = 0;        // 0 void, 2 long/double, else 1
    bool isStatic = false;
    NativeFn native = nullptr;   // bound native; null when running bytecode

    // Derived at load for the interpreter:
    int32_t paramSlots = 0;      // argSlots plus one for the receiver
    int32_t frameSlots = 0;      // maxLocals + maxStack + 8
    uint8_t hook = 0;            // interpreter's marker for game hooks, 0 none
    // One flag per code byte, 1 at each instruction start a `wide ret` may
    // jump to: those the load-time check reached with the operand-stack depth
    // the method's wide rets run at. Filled only for methods that use `wide
    // ret`, whose target is known only at run time: the interpreter must
    // check it with isInstructionStart before jumping.
    std::vector<uint8_t> instrStarts;
    // Bytes of 202 and up that the class file put at instruction starts,
    // with their pcs: the loader replaces them with OP_UNKNOWN (the
    // interpreter's own opcodes live there) and the fatal report names the
    // original byte.
    std::vector<std::pair<uint32_t, uint8_t>> unknownOpcodes;

    bool isInstructionStart(int64_t pc) const {
        return pc >= 0 && uint64_t(pc) < instrStarts.size() && instrStarts[size_t(pc)] != 0;
    }
};

struct ClassInfo {
    std::string name;                    // internal name, e.g. "rpg/RPGMainEx"
    ClassInfo* super = nullptr;          // null only for java/lang/Object
    std::vector<ClassInfo*> interfaces;  // direct interfaces in file order
    uint16_t accessFlags = 0;
    bool isBuiltin = false;
    bool isInterface = false;
    std::vector<CPEntry> cp;             // indexed by pool index
    // Declared fields in file order. FieldInfo pointers (fieldMap,
    // CPEntry::cachedField) point into this vector: it is filled once, when
    // the record is made, and must not grow afterwards.
    std::vector<FieldInfo> fields;
    std::vector<std::unique_ptr<Method>> methods;
    std::unordered_map<std::string, Method*> methodMap;     // "name:desc"
    std::unordered_map<std::string, FieldInfo*> fieldMap;   // "name:desc"
    int32_t instanceSlotCount = 0;
    std::vector<uint8_t> instanceRefMap;  // 1 per instance slot holding a reference
    std::vector<Value> statics;           // this class's own static fields
    std::vector<uint8_t> staticRefMap;
    int32_t initState = 0;                // 0 not, 1 being, 2 initialised
    uint32_t initThread = 0;
    Kind kind = Kind::Plain;
    ClassObj* classObj = nullptr;         // made on first request
    // Virtual dispatch on this class as the receiver's class: interned member
    // key (CPEntry::selector) to the method findMethod gives. Filled by call
    // sites whose own ways missed; methods never change, so it is never
    // invalidated.
    std::unordered_map<const std::string*, Method*> dispatch;
};

// Argument and return slots of a method descriptor: returns the return slots
// (0, 1 or 2) and stores the argument slots (receiver excluded) in `argSlots`.
// Never reads outside `desc`, whatever it holds.
int slotsOfDesc(std::string_view desc, int& argSlots);

// Access flags used by the loader.
constexpr uint16_t kAccStatic = 0x0008;
constexpr uint16_t kAccInterface = 0x0200;

}  // namespace vt
