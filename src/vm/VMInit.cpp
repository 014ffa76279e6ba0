// VM start-up: built-in class records from the catalogue, System.out, the
// MIDlet manifest and the native table.
#include <string_view>

#include "cldc/BuiltinClasses.h"
#include "Manifest.h"
#include "Platform.h"
#include "VM.h"

namespace vt {

namespace {

// A class record for one catalogue row. Built-in records have no constant
// pool, no fields and no bytecode: findMethod synthesises their methods from
// the native table on first lookup. Every built-in instance slot holds a
// reference (the only one is Throwable's message).
ClassInfo* makeBuiltin(VM& vm, const BuiltinClass& row) {
    ClassInfo* c = new ClassInfo();
    c->name = row.name;
    c->isBuiltin = true;
    c->initState = 2;
    c->kind = row.kind;
    c->isInterface = row.isInterface;
    if (row.super) {
        c->super = vm.classes.at(row.super);
        c->instanceSlotCount = c->super->instanceSlotCount;
        c->instanceRefMap = c->super->instanceRefMap;
    }
    c->instanceSlotCount += row.slots;
    c->instanceRefMap.insert(c->instanceRefMap.end(), size_t(row.slots), uint8_t(1));
    std::string_view list = row.interfaces;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (name.empty()) continue;
        // The catalogue names an interface only after the interface's own row.
        c->interfaces.push_back(vm.classes.at(std::string(name)));
    }
    return c;
}

// java/lang/System gets its one static field, `out`, holding a PrintStream
// (a plain instance without slots); the class statics keep it reachable.
void addSystemOut(VM& vm) {
    ClassInfo* system = vm.classes.at("java/lang/System");
    FieldInfo out;
    out.name = "out";
    out.desc = "Ljava/io/PrintStream;";
    out.slot = 0;
    out.isStatic = true;
    out.owner = system;
    out.isRef = true;
    system->fields.push_back(out);
    system->fieldMap["out:Ljava/io/PrintStream;"] = &system->fields[0];
    system->statics.assign(1, Value{});
    system->staticRefMap.assign(1, 1);
    system->statics[0].ref = vm.newInstance(vm.classes.at("java/io/PrintStream"));
}

}  // namespace

void VM::init(const std::string& dataDirectory) {
    dataDir = dataDirectory;
    for (size_t k = 0; k < kBuiltinCount; k++) classes[kBuiltin[k].name] = makeBuiltin(*this, kBuiltin[k]);
    objectClass = classes.at("java/lang/Object");
    stringClass = classes.at("java/lang/String");
    arrayClass = classes.at("[");
    addSystemOut(*this);

    std::string path = dataDir.empty() ? "META-INF/MANIFEST.MF" : dataDir + "/META-INF/MANIFEST.MF";
    std::vector<uint8_t> bytes = Platform::readAsset(path);
    if (!bytes.empty()) {
        manifest = parseManifest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    registerNatives();
    registerMidp();
}

}  // namespace vt
