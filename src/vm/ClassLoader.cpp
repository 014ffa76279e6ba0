// Class loading: reading a class file into a linked ClassInfo, native binding,
// and static initialisation.
#include <unordered_set>

#include "ClassFile.h"
#include "Fuse.h"
#include "HostStack.h"
#include "VM.h"
#include "platform/Platform.h"

namespace vt {

void (*g_updateLanguageStrings)(VM&) = nullptr;

namespace {

const std::string& className(const std::vector<CPEntry>& cp, uint16_t classIndex) {
    return cp[cp[classIndex].index1].utf8;
}

// True when `target` can be reached from `from` through superclass and
// interface links. Classes still under construction may already be linked
// back into the chain, so a malformed set of files can close a loop.
bool reaches(ClassInfo* from, ClassInfo* target, std::unordered_set<ClassInfo*>& seen) {
    if (!from) return false;
    if (from == target) return true;
    if (!seen.insert(from).second) return false;
    if (reaches(from->super, target, seen)) return true;
    for (ClassInfo* i : from->interfaces)
        if (reaches(i, target, seen)) return true;
    return false;
}

bool inheritsFromItself(ClassInfo* cls) {
    std::unordered_set<ClassInfo*> seen;
    if (reaches(cls->super, cls, seen)) return true;
    for (ClassInfo* i : cls->interfaces)
        if (reaches(i, cls, seen)) return true;
    return false;
}

[[noreturn]] void invalidClass(const std::string& name, const std::string& detail) {
    VM::fatal("classe inválida: " + name + (detail.empty() ? "" : ": " + detail));
}

// Lays out fields: instance fields continue after the superclass's slots,
// statics get slots of their own; every field takes exactly one slot.
void layOutFields(ClassInfo* cls, std::vector<FieldInfo>&& fields) {
    cls->fields = std::move(fields);
    for (FieldInfo& f : cls->fields) {
        f.owner = cls;
        if (f.isStatic) {
            f.slot = int32_t(cls->statics.size());
            cls->statics.push_back(Value{});
            cls->staticRefMap.push_back(f.isRef ? 1 : 0);
        } else {
            f.slot = cls->instanceSlotCount++;
            cls->instanceRefMap.push_back(f.isRef ? 1 : 0);
        }
    }
    for (FieldInfo& f : cls->fields) cls->fieldMap[f.name + ":" + f.desc] = &f;
}

}  // namespace

ClassInfo* VM::findClass(const std::string& name) {
    auto it = classes.find(name);
    if (it != classes.end()) return it->second;
    if (!name.empty() && name[0] == '[') {
        // All array types share one class; never look for a file.
        if (arrayClass) return arrayClass;
        auto a = classes.find("[");
        return a == classes.end() ? nullptr : a->second;
    }

    // Loading recurses through the superclass chain: a chain too deep for the
    // host stack stops the VM with a message instead of overflowing it.
    if (hostStackCritical()) fatal("hierarquia de classes profunda demais: " + name);

    // Class names come from the game's constant pools: they are looked up
    // only where the game's own files may be, like its resources.
    std::vector<uint8_t> bytes = Platform::readGameAsset(dataDir, name + ".class");
    if (bytes.empty()) return nullptr;

    ParsedClass parsed;
    ClassFileError err = parseClassFile(bytes.data(), bytes.size(), parsed);
    if (err.kind == ClassFileError::UnknownTag)
        fatal("tag cp desconhecida " + std::to_string(err.tag) + " em " + name);
    if (err.kind == ClassFileError::BadMagic) invalidClass(name, "");
    if (err) invalidClass(name, err.detail);
    std::string problem = checkClass(parsed);
    if (!problem.empty()) invalidClass(name, problem);
    for (const auto& m : parsed.methods)
        if (!m->code.empty()) fuseInstructions(parsed.cp, *m);

    // Entered in the map before the superclass and interfaces load, so that
    // references back to this class find the record under construction.
    ClassInfo* cls = new ClassInfo();
    cls->name = name;
    classes[name] = cls;
    cls->accessFlags = parsed.accessFlags;
    cls->isInterface = (parsed.accessFlags & kAccInterface) != 0;
    cls->cp = std::move(parsed.cp);

    if (parsed.superClass != 0) {
        cls->super = mustClass(className(cls->cp, parsed.superClass));
    } else if (name != "java/lang/Object") {
        cls->super = objectClass ? objectClass : mustClass("java/lang/Object");
    }
    for (uint16_t index : parsed.interfaces) {
        const std::string& in = className(cls->cp, index);
        ClassInfo* iface = findClass(in);
        if (!iface) fatal("classe não encontrada: " + in);
        cls->interfaces.push_back(iface);
    }
    if (inheritsFromItself(cls)) invalidClass(name, "herança circular");

    if (cls->super) {
        cls->instanceSlotCount = cls->super->instanceSlotCount;
        cls->instanceRefMap = cls->super->instanceRefMap;
        cls->kind = cls->super->kind;
    }
    layOutFields(cls, std::move(parsed.fields));

    cls->methods = std::move(parsed.methods);
    for (auto& m : cls->methods) {
        m->owner = cls;
        m->paramSlots = m->argSlots + (m->isStatic ? 0 : 1);
        m->frameSlots = m->maxLocals + m->maxStack + 8;
        std::string key = m->name + ":" + m->desc;
        // A registered native replaces the method's bytecode, if it has any.
        auto nat = natives.find(name + "." + key);
        if (nat != natives.end()) m->native = nat->second;
        cls->methodMap[key] = m.get();
    }
    return cls;
}

ClassInfo* VM::mustClass(const std::string& name) {
    ClassInfo* cls = findClass(name);
    if (!cls) fatal("classe não encontrada: " + name);
    return cls;
}

void VM::initClass(ClassInfo* cls) {
    if (!cls || cls->initState == 2) return;
    uint32_t me = currentThreadId();
    // Another thread is running the initialisation: wait for it.
    if (cls->initState == 1 && cls->initThread != me && awaitClassInit(cls)) return;
    if (cls->initState == 1 && cls->initThread == me) return;  // recursive request
    ClassInitScope running(cls);
    cls->initThread = me;
    cls->initState = 1;
    if (cls->super) initClass(cls->super);

    for (FieldInfo& f : cls->fields) {
        if (!f.isStatic || f.constantValue == 0) continue;
        CPEntry& c = cls->cp[f.constantValue];
        Value& slot = cls->statics[size_t(f.slot)];
        switch (c.tag) {
        case kCpInteger:
        case kCpFloat:
            slot = Value::ofInt(c.intValue);
            break;
        case kCpLong:
        case kCpDouble:
            slot = Value::ofLong(c.longValue);
            break;
        case kCpString:
            if (!c.cachedString) c.cachedString = internStr(fromUtf8(cls->cp[c.index1].utf8));
            slot = Value::ofRef(c.cachedString);
            break;
        default:
            break;
        }
    }

    auto clinit = cls->methodMap.find("<clinit>:()V");
    if (clinit != cls->methodMap.end()) {
        Value none[1] = {};
        Value result{};
        invoke(clinit->second, none, &result);
    }
    cls->initState = 2;
    if (cls->name == "rpg/d" && g_updateLanguageStrings) g_updateLanguageStrings(*this);
}

}  // namespace vt
