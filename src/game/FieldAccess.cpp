// Typed reads and writes of the game's fields under both name spellings.
#include "FieldAccess.h"

#include <cstdio>
#include <cstring>

#include "VM.h"

namespace vt {

// names[0] is the name as given. names[1] is the name with the typed prefix stripped, else with a
// bare "var_" stripped, e.g. "var_int_hp" with "var_int_" gives "hp". Stripping never adds a
// prefix, so "hp" alone finds only a field named "hp".
NameCandidates fieldNameCandidates(std::string_view name, std::string_view prefix) {
    NameCandidates c;
    c.names[0] = name;
    if (!prefix.empty() && name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) {
        c.names[1] = name.substr(prefix.size());
    } else if (name.size() > 4 && name.substr(0, 4) == "var_") {
        c.names[1] = name.substr(4);
    }
    return c;
}

// Maps a field descriptor to its typed name prefix. Other descriptors such as "J", "F" or "[I"
// give an empty prefix, so only the bare "var_" strip applies.
std::string typedPrefixOf(std::string_view desc) {
    if (desc == "I") return "var_int_";
    if (desc == "B") return "var_byte_";
    if (desc == "S") return "var_short_";
    if (desc == "Z") return "var_boolean_";
    if (desc == "[B") return "var_byte_arr_";
    // Arrays of references: "[Ljava/lang/Object;" -> "var_Object_arr_".
    if (desc.size() > 3 && desc.substr(0, 2) == "[L" && desc.back() == ';') {
        // "[Lcg;" recurses on "Lcg;" to get "var_cg_", drops the final "_" and gives
        // "var_cg_arr_".
        std::string inner = typedPrefixOf(desc.substr(1));
        return inner.substr(0, inner.size() - 1) + "_arr_";
    }
    // Object references: the simple class name, "Lcg;" -> "var_cg_",
    // "Ljavax/microedition/lcdui/Image;" -> "var_Image_".
    if (desc.size() > 2 && desc.front() == 'L' && desc.back() == ';') {
        std::string_view cls = desc.substr(1, desc.size() - 2);
        size_t slash = cls.rfind('/');
        if (slash != std::string_view::npos) cls = cls.substr(slash + 1);
        return "var_" + std::string(cls) + "_";
    }
    return {};
}

// This is only a lookup in vm.classes; an absent name gives nullptr.
ClassInfo* loadedClass(VM& vm, std::string_view name) {
    auto it = vm.classes.find(std::string(name));
    return it == vm.classes.end() ? nullptr : it->second;
}

Value* staticSlotOf(ClassInfo* cls, std::string_view name, std::string_view desc) {
    if (!cls) return nullptr;
    NameCandidates c = fieldNameCandidates(name, typedPrefixOf(desc));
    // The exact name is tried before the stripped one. A field must also be static and have
    // exactly this descriptor, so an "I" lookup never reaches a byte field.
    for (std::string_view n : c.names) {
        if (n.empty()) continue;
        for (FieldInfo& f : cls->fields) {
            if (!f.isStatic || f.name != n || f.desc != desc) continue;
            // The first match decides, even when its slot is unusable.
            if (f.slot < 0 || size_t(f.slot) >= cls->statics.size()) return nullptr;
            return &cls->statics[size_t(f.slot)];
        }
    }
    return nullptr;
}

Value* staticSlot(VM& vm, std::string_view cls, std::string_view name, std::string_view desc) {
    return staticSlotOf(loadedClass(vm, cls), name, desc);
}

Value* instanceSlot(Object* obj, std::string_view name, std::string_view desc) {
    if (!obj || obj->kind != Kind::Plain) return nullptr;
    auto* inst = static_cast<Instance*>(obj);
    NameCandidates c = fieldNameCandidates(name, typedPrefixOf(desc));
    // Each class tries every candidate before its superclass is searched, so a stripped-name match
    // in a subclass wins over an exact match further up.
    for (ClassInfo* cls = obj->cls; cls; cls = cls->super) {
        for (std::string_view n : c.names) {
            if (n.empty()) continue;
            for (FieldInfo& f : cls->fields) {
                if (f.isStatic || f.name != n || f.desc != desc) continue;
                // An out-of-range slot ends the search with nullptr instead of trying the
                // superclass.
                if (f.slot < 0 || size_t(f.slot) >= inst->slots().size()) return nullptr;
                return &inst->slots()[size_t(f.slot)];
            }
        }
    }
    return nullptr;
}

void setVmStaticInt(VM& vm, const std::string& cls, const std::string& field, int32_t value) {
    Value* v = staticSlot(vm, cls, field, "I");
    if (!v) return;
    // This setter alone logs the old and new value, on stdout.
    printf("[Viewport] %s.%s:I (%d -> %d)\n", cls.c_str(), field.c_str(), v->i, value);
    *v = Value::ofInt(value);
}

int32_t getVmStaticInt(VM& vm, const std::string& cls, const std::string& field, int32_t def) {
    Value* v = staticSlot(vm, cls, field, "I");
    return v ? v->i : def;
}

void setVmStaticByte(VM& vm, const std::string& cls, const std::string& field, int8_t value) {
    // The byte is stored sign-extended as an int value, so -1 stays -1.
    if (Value* v = staticSlot(vm, cls, field, "B")) *v = Value::ofInt(value);
}

void setVmStaticShort(VM& vm, const std::string& cls, const std::string& field, int16_t value) {
    if (Value* v = staticSlot(vm, cls, field, "S")) *v = Value::ofInt(value);
}

void setVmStaticBool(VM& vm, const std::string& cls, const std::string& field, bool value) {
    if (Value* v = staticSlot(vm, cls, field, "Z")) *v = Value::ofInt(value ? 1 : 0);
}

void setVmStaticByteArray(VM& vm, const std::string& cls, const std::string& field, std::string_view bytes) {
    Value* v = staticSlot(vm, cls, field, "[B");
    if (!v) return;
    Object* old = v->ref;
    // A byte array of the same length is overwritten in place, so every holder of that array sees
    // the new bytes. Anything else, null included, is replaced by a new array.
    if (old && old->kind == Kind::ArrayKind) {
        auto* arr = static_cast<Array*>(old);
        if (arr->elemType == 'B' && size_t(arr->length) == bytes.size()) {
            if (!bytes.empty()) memcpy(arr->data.data(), bytes.data(), bytes.size());
            return;
        }
    }
    Array* arr = vm.newArray('B', int32_t(bytes.size()));
    if (!bytes.empty()) memcpy(arr->data.data(), bytes.data(), bytes.size());
    *v = Value::ofRef(arr);
}

void setVmInstanceInt(Object* obj, const std::string& field, int32_t value) {
    if (Value* v = instanceSlot(obj, field, "I")) *v = Value::ofInt(value);
}

void setVmInstanceBool(Object* obj, const std::string& field, bool value) {
    if (Value* v = instanceSlot(obj, field, "Z")) *v = Value::ofInt(value ? 1 : 0);
}

void setStaticBool(VM& vm, const char* cls, const char* field, bool value) {
    if (!cls || !field) return;
    // This is a separate lookup through vm.findClass and vm.findField with "name:Z" keys. It tries
    // the plain name and then the name with "var_boolean_" prepended, the reverse of the stripping
    // in fieldNameCandidates.
    ClassInfo* ci = vm.findClass(cls);
    if (!ci) return;
    FieldInfo* f = vm.findField(ci, std::string(field) + ":Z");
    if (!f) f = vm.findField(ci, "var_boolean_" + std::string(field) + ":Z");
    // The write goes into the statics of the field's owner, and only when the field is static with
    // a slot inside them.
    if (!f || !f->isStatic || !f->owner || f->slot < 0 || size_t(f->slot) >= f->owner->statics.size()) return;
    f->owner->statics[size_t(f->slot)] = Value::ofInt(value ? 1 : 0);
}

}  // namespace vt
