// Typed access to the hosted game's fields by class and field name.
//
// The game's classes exist in builds where a field is called `a` and builds
// where it is called `var_int_a`; every helper tries the name it is given,
// then that name without its typed prefix ("var_int_", "var_byte_", ...), or
// failing that without "var_". The first field of the right type and
// staticness under those names is used; a missing class or field makes the
// call do nothing (a getter returns its default). None of them throws or
// loads a class. All must be called with the interpreter lock held.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

class VM;
class Object;
struct ClassInfo;
struct FieldInfo;
union Value;

// The name candidates for `name` with the typed prefix `prefix`, in order:
// the name, then the name without the prefix (when it starts with it), else
// without "var_" (when it starts with that). Unused entries are empty.
struct NameCandidates {
    std::string_view names[2];
};
NameCandidates fieldNameCandidates(std::string_view name, std::string_view prefix);

// A class already loaded by the VM, or null (never loads).
ClassInfo* loadedClass(VM& vm, std::string_view name);

// The static slot of class `cls`'s own field `name` (with its short form)
// of descriptor `desc`, or null. `cls` may be null.
Value* staticSlotOf(ClassInfo* cls, std::string_view name, std::string_view desc);
// Same, by the name of a loaded class.
Value* staticSlot(VM& vm, std::string_view cls, std::string_view name, std::string_view desc);
// The slot of a plain instance's field (searched up its class chain), or null.
Value* instanceSlot(Object* obj, std::string_view name, std::string_view desc);

// The typed prefix of the long field names for a descriptor: "var_int_" for
// "I", "var_byte_arr_" for "[B", "var_Image_" for an Image reference, ...
std::string typedPrefixOf(std::string_view desc);

void setVmStaticInt(VM& vm, const std::string& cls, const std::string& field, int32_t value);
int32_t getVmStaticInt(VM& vm, const std::string& cls, const std::string& field, int32_t def);
void setVmStaticByte(VM& vm, const std::string& cls, const std::string& field, int8_t value);
void setVmStaticShort(VM& vm, const std::string& cls, const std::string& field, int16_t value);
void setVmStaticBool(VM& vm, const std::string& cls, const std::string& field, bool value);
// Stores `bytes` as the content of a byte[] static: an existing byte array
// of that length is overwritten in place, anything else is replaced by a new
// array (Java arrays never change length).
void setVmStaticByteArray(VM& vm, const std::string& cls, const std::string& field, std::string_view bytes);
void setVmInstanceInt(Object* obj, const std::string& field, int32_t value);
void setVmInstanceBool(Object* obj, const std::string& field, bool value);

// The cloud-save controller's variant: loads the class if needed and looks
// the field up as "name:Z", else "var_boolean_name:Z", also in superclasses.
void setStaticBool(VM& vm, const char* cls, const char* field, bool value);

}  // namespace vt
