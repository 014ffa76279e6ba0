// Constant-pool resolution for the interpreter: field and method references,
// call targets with their caches, ldc constants, and the static-field hooks.
//
// Everything here runs on a cache miss only; the dispatch loop reads the
// filled caches directly afterwards, mostly through the quick forms this file
// rewrites instructions into.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "GameHooks.h"
#include "Interpreter.h"

namespace vt {

namespace {

// Name and descriptor of a ref entry's NameAndType, as "name:desc".
std::string memberKeyOf(const ClassInfo* cls, const CPEntry& ref) {
    const CPEntry& nt = cls->cp[ref.index2];
    return cls->cp[nt.index1].utf8 + ":" + cls->cp[nt.index2].utf8;
}

const std::string& refClassName(const ClassInfo* cls, const CPEntry& ref) {
    return cls->cp[cls->cp[ref.index1].index1].utf8;
}

uint8_t fieldHookOf(const FieldInfo& f) {
    const std::string& owner = f.owner->name;
    if (owner == "bs" && f.desc == "B") {
        if (f.name == "c") return kFieldHookPin115;
        if (f.name == "d") return kFieldHookPin49;
    }
    if (owner == "rpg/a" && f.desc == "I" && (f.name == "a" || f.name == "var_int_a")) return kFieldHookCapA;
    return kFieldHookNone;
}

// A method found for a call must be runnable: bound to a native or with code.
Method* runnable(Method* m) {
    if (!m->native && m->code.empty()) {
        VM::fatal("método sem código: " + m->owner->name + "." + m->name + m->desc);
    }
    m->hook = methodHookOf(m->owner->name, m->name);
    return m;
}

FieldInfo* findFieldEither(VM& vm, ClassInfo* cls, const char* key, const char* longKey) {
    FieldInfo* f = vm.findField(cls, key);
    return f ? f : vm.findField(cls, longKey);
}

// The cap on rpg/a.a inside bs.f: the sum of the player's "d" and "a" fields
// (class g, reached through the static di.a) when both are positive and the
// sum is below the stored value.
int32_t cappedStaticA(VM& vm, int32_t stored) {
    ClassInfo* di = vm.findClass("di");
    FieldInfo* holder = di ? findFieldEither(vm, di, "a:Lg;", "var_g_a:Lg;") : nullptr;
    if (!holder || !holder->isStatic) return stored;
    Object* g = holder->owner->statics[size_t(holder->slot)].ref;
    if (!g || g->kind != Kind::Plain) return stored;
    FieldInfo* d = findFieldEither(vm, g->cls, "d:I", "var_int_d:I");
    FieldInfo* a = findFieldEither(vm, g->cls, "a:S", "var_short_a:S");
    if (!d || !a || d->isStatic || a->isStatic) return stored;
    if (uint32_t(d->slot) >= g->slotCount || uint32_t(a->slot) >= g->slotCount) return stored;
    int64_t dv = g->slotData[d->slot].i;
    int64_t av = g->slotData[a->slot].i;
    if (dv > 0 && av > 0 && dv + av < stored) return int32_t(dv + av);
    return stored;
}

}  // namespace

void resolveFieldRef(VM& vm, ClassInfo* cls, CPEntry& e) {
    const std::string& className = refClassName(cls, e);
    std::string key = memberKeyOf(cls, e);
    FieldInfo* f = vm.findField(vm.mustClass(className), key);
    if (!f) VM::fatal("campo não encontrado: " + className + "." + key);
    e.cachedField = f;
    e.fieldSlot = f->slot;
    e.fieldWide = f->desc[0] == 'J' || f->desc[0] == 'D';
    e.hook = fieldHookOf(*f);
    e.resolved = true;
}

Value* staticSlotSlow(VM& vm, ClassInfo* cls, CPEntry& e) {
    if (!e.resolved) resolveFieldRef(vm, cls, e);
    FieldInfo* f = e.cachedField;
    if (!f->isStatic) VM::fatal("campo não estático: " + f->owner->name + "." + f->name + ":" + f->desc);
    ClassInfo* owner = f->owner;
    if (owner->initState != 2) vm.initClass(owner);
    Value* slot = &owner->statics[size_t(f->slot)];
    // While the owner is still being initialised (a re-entrant access from
    // its <clinit>), the next access must test again.
    if (owner->initState == 2 && e.hook == kFieldHookNone) e.staticSlot = slot;
    return slot;
}

Value hookedGetStatic(VM& vm, CPEntry& e, Value* slot, Method* m, int pc) {
    switch (e.hook) {
    case kFieldHookPin115: return Value::ofInt(115);
    case kFieldHookPin49: return Value::ofInt(49);
    case kFieldHookCapA:
        if (m->hook == kMethodHookBsF && pc <= 29) return Value::ofInt(cappedStaticA(vm, slot->i));
        return *slot;
    default: return *slot;
    }
}

Value hookedPutStatic(CPEntry& e, Value v) {
    if (e.hook == kFieldHookPin115) return Value::ofInt(115);
    if (e.hook == kFieldHookPin49) return Value::ofInt(49);
    return v;
}

namespace {

// Interned member keys: equal keys give the same pointer, which the
// per-class dispatch caches use as their key. The set is shared by every VM
// in the process (keys are only names), so it has a lock of its own; it is
// taken once per call site, when the site is resolved.
const std::string* internSelector(const std::string& key) {
    static std::mutex s_lock;
    static std::unordered_set<std::string> s_selectors;
    std::lock_guard<std::mutex> hold(s_lock);
    return &*s_selectors.insert(key).first;
}

}  // namespace

void resolveMethodRef(VM& vm, ClassInfo* cls, CPEntry& e) {
    e.cachedClass = vm.mustClass(refClassName(cls, e));
    e.memberKey = memberKeyOf(cls, e);
    e.selector = internSelector(e.memberKey);
    e.retSlots = slotsOfDesc(cls->cp[cls->cp[e.index2].index2].utf8, e.argSlots);
    e.resolved = true;
}

Method* staticTarget(VM& vm, ClassInfo* cls, CPEntry& e) {
    if (!e.resolved) resolveMethodRef(vm, cls, e);
    e.cachedMethod = runnable(vm.mustMethod(e.cachedClass, e.memberKey));
    return e.cachedMethod;
}

Method* specialTarget(VM& vm, ClassInfo* cls, CPEntry& e) {
    return staticTarget(vm, cls, e);
}

namespace {

// "clone" of an array: a new array of the same element type and length with
// a copy of the elements. Reached through a method object of its own, so
// that the call site caches it like any other target.
void arrayClone(VM& vm, Value* args, Value* result) {
    Array* src = static_cast<Array*>(args[0].ref);
    Array* copy = vm.newArray(src->elemType, src->length);
    std::copy(src->data.begin(), src->data.end(), copy->data.begin());
    result->ref = copy;
}

Method makeArrayClone() {
    Method m;
    m.name = "clone";
    m.desc = "()Ljava/lang/Object;";
    m.retSlots = 1;
    m.paramSlots = 1;
    m.native = arrayClone;
    return m;
}

Method s_arrayClone = makeArrayClone();

}  // namespace

Method* virtualTarget(VM& vm, CPEntry& e, Object* receiver) {
    ClassInfo* cls = receiver->cls;
    for (int w = 1; w < kCallCacheWays; w++)
        if (e.cacheClass[w] == cls) return e.cacheMethod[w];
    Method* m;
    auto known = cls->dispatch.find(e.selector);
    if (known != cls->dispatch.end()) {
        m = known->second;
    } else if (receiver->kind == Kind::ArrayKind && e.memberKey == "clone:()Ljava/lang/Object;") {
        m = &s_arrayClone;
    } else {
        m = vm.findMethod(cls, e.memberKey);
        if (!m) VM::fatal("método virtual não encontrado: " + cls->name + "." + e.memberKey);
        cls->dispatch.emplace(e.selector, runnable(m));
    }
    // A new class takes the next way in turn; way 0 first, so that a site
    // that only ever sees one class is served by the loop's own test.
    int way = e.cacheNext;
    e.cacheNext = uint8_t((way + 1) % kCallCacheWays);
    e.cacheClass[way] = cls;
    e.cacheMethod[way] = m;
    return m;
}

void quicken(const uint8_t* pc, Opcode quick, uint16_t operand) {
    uint8_t* at = const_cast<uint8_t*>(pc);
    std::memcpy(at + 1, &operand, sizeof operand);
    at[0] = quick;
}

void quicken(const uint8_t* pc, Opcode quick) {
    *const_cast<uint8_t*>(pc) = quick;
}

bool quickenStatic(const CPEntry& e, const uint8_t* pc, uint16_t index) {
    if (!e.staticSlot) return false;
    bool get = *pc == OP_GETSTATIC;
    quicken(pc, get ? (e.fieldWide ? OP_GETSTATIC2_Q : OP_GETSTATIC_Q)
                    : (e.fieldWide ? OP_PUTSTATIC2_Q : OP_PUTSTATIC_Q), index);
    return true;
}

void quickenField(const CPEntry& e, const uint8_t* pc) {
    const FieldInfo* f = e.cachedField;
    if (f->slot < 0 || f->slot > 0xFFFF) {
        VM::fatal("campo fora do alcance: " + f->owner->name + "." + f->name + ":" + f->desc);
    }
    bool get = *pc == OP_GETFIELD;
    quicken(pc, get ? (e.fieldWide ? OP_GETFIELD2_Q : OP_GETFIELD_Q)
                    : (e.fieldWide ? OP_PUTFIELD2_Q : OP_PUTFIELD_Q), uint16_t(f->slot));
}

void quickenLocalField(const CPEntry& e, const uint8_t* pc) {
    uint8_t* at = const_cast<uint8_t*>(pc);
    if (e.fieldWide) {
        // Back to aload_<n>; getfield, whose pool index is still in place.
        at[0] = uint8_t(OP_ALOAD_0 + at[1]);
        at[1] = OP_GETFIELD;
        return;
    }
    const FieldInfo* f = e.cachedField;
    if (f->slot < 0 || f->slot > 0xFFFF) {
        VM::fatal("campo fora do alcance: " + f->owner->name + "." + f->name + ":" + f->desc);
    }
    const uint16_t slot = uint16_t(f->slot);
    std::memcpy(at + 2, &slot, sizeof slot);
    at[0] = OP_ALOAD_GETFIELD_Q;
}

ClassInfo* resolveClassRef(VM& vm, ClassInfo* cls, uint16_t index) {
    CPEntry& e = cls->cp[index];
    if (!e.cachedClass) e.cachedClass = vm.mustClass(cls->cp[e.index1].utf8);
    return e.cachedClass;
}

Value ldcValue(VM& vm, ClassInfo* cls, uint16_t index) {
    CPEntry& e = cls->cp[index];
    switch (e.tag) {
    case kCpInteger:
    case kCpFloat:
        return Value::ofInt(e.intValue);
    case kCpString:
        if (!e.cachedString) e.cachedString = vm.internStr(fromUtf8(cls->cp[e.index1].utf8));
        return Value::ofRef(e.cachedString);
    case kCpClass:
        return Value::ofRef(vm.classObjOf(resolveClassRef(vm, cls, index)));
    default:
        VM::fatal("ldc tag " + std::to_string(e.tag));
    }
}

}  // namespace vt
