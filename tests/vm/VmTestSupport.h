// Test helper: a VM with a small hand-made set of built-in class records.
#pragma once

#include <string>

#include "VM.h"

namespace vt::test {

// Adds a built-in record the way start-up does: already initialised, slot
// flags all 1 after the superclass's, no bytecode.
inline ClassInfo* addBuiltin(VM& vm, const std::string& name, const std::string& super,
                             Kind kind = Kind::Plain, int slots = 0, bool isInterface = false,
                             const std::string& iface = "") {
    ClassInfo* c = new ClassInfo();
    c->name = name;
    c->isBuiltin = true;
    c->isInterface = isInterface;
    c->initState = 2;
    c->kind = kind;
    if (!super.empty()) {
        // The superclass must already be in vm.classes, or at() throws, which is why callers add
        // Object first and Throwable before its subclasses.
        c->super = vm.classes.at(super);
        // The instance slots and their flags are copied from the superclass, so subclass slots
        // always come after the inherited ones.
        c->instanceSlotCount = c->super->instanceSlotCount;
        c->instanceRefMap = c->super->instanceRefMap;
    }
    c->instanceSlotCount += slots;
    // Each new slot is flagged 1. For example, Displayable gets {1,1}, and Canvas, which adds
    // nothing, inherits the same {1,1}.
    c->instanceRefMap.insert(c->instanceRefMap.end(), size_t(slots), 1);
    // The interface named here must also be registered first, for example Runnable before Thread.
    if (!iface.empty()) c->interfaces.push_back(vm.classes.at(iface));
    // Operator[] lets a record added under an existing name replace the earlier one.
    vm.classes[name] = c;
    return c;
}

// The records the object-model and loader tests need.
inline void addCoreBuiltins(VM& vm) {
    // The VM's shortcut pointers are set from the returned records, so lookups by name and these
    // fields refer to the same objects.
    vm.objectClass = addBuiltin(vm, "java/lang/Object", "");
    vm.stringClass = addBuiltin(vm, "java/lang/String", "java/lang/Object", Kind::String);
    addBuiltin(vm, "java/lang/Class", "java/lang/Object", Kind::Class);
    addBuiltin(vm, "java/lang/Runnable", "java/lang/Object", Kind::Plain, 0, true);
    addBuiltin(vm, "java/lang/Throwable", "java/lang/Object", Kind::Plain, 1);
    addBuiltin(vm, "java/lang/Exception", "java/lang/Throwable");
    addBuiltin(vm, "java/lang/RuntimeException", "java/lang/Exception");
    addBuiltin(vm, "java/lang/NegativeArraySizeException", "java/lang/RuntimeException");
    addBuiltin(vm, "java/lang/NullPointerException", "java/lang/RuntimeException");
    addBuiltin(vm, "java/util/Hashtable", "java/lang/Object", Kind::Hashtable);
    addBuiltin(vm, "java/lang/Thread", "java/lang/Object", Kind::Thread, 0, false, "java/lang/Runnable");
    addBuiltin(vm, "javax/microedition/lcdui/Displayable", "java/lang/Object", Kind::Plain, 2);
    addBuiltin(vm, "javax/microedition/lcdui/Canvas", "javax/microedition/lcdui/Displayable");
    vm.arrayClass = addBuiltin(vm, "[", "java/lang/Object", Kind::ArrayKind);
}

}  // namespace vt::test
