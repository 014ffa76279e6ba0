// Member lookup with inheritance and the subtype tests.
#include "VM.h"

namespace vt {

namespace {

// One class's own method under `key`: its map, or for a built-in class a
// Method made on the spot from the native table and kept for next time.
Method* ownMethod(VM& vm, ClassInfo* c, const std::string& key) {
    auto it = c->methodMap.find(key);
    if (it != c->methodMap.end()) return it->second;
    if (!c->isBuiltin) return nullptr;
    auto nat = vm.natives.find(c->name + "." + key);
    if (nat == vm.natives.end()) return nullptr;
    auto m = std::make_unique<Method>();
    size_t colon = key.find(':');
    m->name = key.substr(0, colon);
    m->desc = colon == std::string::npos ? std::string() : key.substr(colon + 1);
    m->owner = c;
    m->retSlots = slotsOfDesc(m->desc, m->argSlots);
    m->paramSlots = m->argSlots + 1;
    m->native = nat->second;
    Method* raw = m.get();
    c->methods.push_back(std::move(m));
    c->methodMap[key] = raw;
    return raw;
}

}  // namespace

Method* VM::findMethod(ClassInfo* cls, const std::string& key) {
    if (!cls) return nullptr;
    for (ClassInfo* c = cls; c; c = c->super)
        if (Method* m = ownMethod(*this, c, key)) return m;
    // The superclass chain is exhausted before any interface is tried.
    for (ClassInfo* c = cls; c; c = c->super)
        for (ClassInfo* i : c->interfaces)
            if (Method* m = findMethod(i, key)) return m;
    return nullptr;
}

Method* VM::mustMethod(ClassInfo* cls, const std::string& key) {
    Method* m = findMethod(cls, key);
    if (!m) fatal("método não encontrado: " + (cls ? cls->name : std::string("null")) + "." + key);
    return m;
}

FieldInfo* VM::findField(ClassInfo* cls, const std::string& key) {
    // Each class's interfaces are searched before its superclass.
    for (ClassInfo* c = cls; c; c = c->super) {
        auto it = c->fieldMap.find(key);
        if (it != c->fieldMap.end()) return it->second;
        for (ClassInfo* i : c->interfaces)
            if (FieldInfo* f = findField(i, key)) return f;
    }
    return nullptr;
}

bool VM::isSubclass(ClassInfo* sub, ClassInfo* sup) const {
    for (ClassInfo* c = sub; c; c = c->super) {
        if (c == sup) return true;
        for (ClassInfo* i : c->interfaces)
            if (isSubclass(i, sup)) return true;
    }
    return false;
}

bool VM::isInstance(Object* obj, ClassInfo* cls) const {
    if (!obj) return false;
    if (cls == objectClass && cls) return true;
    return isSubclass(obj->cls, cls);
}

}  // namespace vt
