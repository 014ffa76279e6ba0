// The game-field helpers over hand-made class records: both name spellings,
// types, staticness, classes that are not loaded, and byte-array contents.
#include <gtest/gtest.h>

#include <cstring>

#include "FieldAccess.h"
#include "VM.h"
#include "VmTestSupport.h"

namespace vt {
namespace {

struct FieldSpec {
    const char* name;
    const char* desc;
    bool isStatic;
};

// A loaded, initialised class with the given fields laid out in order.
ClassInfo* addClass(VM& vm, const std::string& name, std::initializer_list<FieldSpec> specs,
                    const std::string& super = "java/lang/Object") {
    ClassInfo* c = test::addBuiltin(vm, name, super);
    // addBuiltin supplies the registered record; its builtin flag is then cleared so the record
    // stands in for a class of the game itself.
    c->isBuiltin = false;
    for (const FieldSpec& s : specs) {
        FieldInfo f;
        f.name = s.name;
        f.desc = s.desc;
        f.isStatic = s.isStatic;
        f.owner = c;
        if (s.isStatic) {
            // A static takes the next index in statics, and a default Value is pushed so that
            // index exists: the third static declared gets slot 2 and reads as 0 until written.
            f.slot = int32_t(c->statics.size());
            c->statics.push_back(Value{});
        } else {
            // An instance field takes the next instance slot. Each one also pushes a 0 into
            // instanceRefMap, so the map keeps one entry per slot.
            f.slot = c->instanceSlotCount++;
            c->instanceRefMap.push_back(0);
        }
        c->fields.push_back(f);
    }
    // The map is filled only after the loop because push_back can reallocate fields and move the
    // FieldInfo objects. Keys are "name:desc", so "a:I" and "a:Z" can both exist.
    for (FieldInfo& f : c->fields) c->fieldMap[f.name + ":" + f.desc] = &f;
    return c;
}

int32_t staticInt(ClassInfo* c, const char* name, const char* desc) {
    // Reads the stored int straight from the record, without going through the helpers under test.
    // at() throws if that name and descriptor pair was never declared.
    FieldInfo* f = c->fieldMap.at(std::string(name) + ":" + desc);
    return c->statics[size_t(f->slot)].i;
}

class FieldAccess : public ::testing::Test {
protected:
    VM vm;
    void SetUp() override { test::addCoreBuiltins(vm); }
};

TEST_F(FieldAccess, NameCandidatesFollowThePrefixThenVar) {
    struct Case {
        const char* name;
        const char* prefix;
        const char* second;
    } cases[] = {
        {"var_int_a", "var_int_", "a"},
        {"a", "var_int_", ""},
        {"var_short_i", "var_int_", "short_i"},  // another type's prefix: only "var_" goes
        {"var_int_", "var_int_", "int_"},        // nothing after the prefix
        {"c", "var_byte_", ""},
    };
    for (const Case& c : cases) {
        // names[0] is always the name as given. names[1] is the name with "var_" and a matching
        // typed prefix removed, and it is empty when the name does not start with "var_".
        NameCandidates n = fieldNameCandidates(c.name, c.prefix);
        EXPECT_EQ(n.names[0], c.name);
        EXPECT_EQ(n.names[1], c.second) << c.name;
    }
    // The typed prefix is "var_", then the last segment of the class in the descriptor, then "_".
    EXPECT_EQ(typedPrefixOf("Lcg;"), "var_cg_");
    EXPECT_EQ(typedPrefixOf("Ljavax/microedition/lcdui/Image;"), "var_Image_");
}

TEST_F(FieldAccess, LongNameWinsShortNameIsTheFallback) {
    ClassInfo* both = addClass(vm, "rpg/a", {{"var_int_a", "I", true}, {"a", "I", true}});
    ClassInfo* shortOnly = addClass(vm, "rpg/b", {{"a", "I", true}, {"a", "Z", true}});
    // Each successful static write logs a line "[Viewport] class.name:desc (old -> new)", checked
    // below.
    testing::internal::CaptureStdout();
    setVmStaticInt(vm, "rpg/a", "var_int_a", 568);
    setVmStaticInt(vm, "rpg/b", "var_int_a", 320);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(staticInt(both, "var_int_a", "I"), 568);
    // Because the long name exists in rpg/a, the short "a" is never touched.
    EXPECT_EQ(staticInt(both, "a", "I"), 0);
    EXPECT_EQ(staticInt(shortOnly, "a", "I"), 320);
    EXPECT_EQ(staticInt(shortOnly, "a", "Z"), 0);
    EXPECT_EQ(log, "[Viewport] rpg/a.var_int_a:I (0 -> 568)\n[Viewport] rpg/b.var_int_a:I (0 -> 320)\n");
    EXPECT_EQ(getVmStaticInt(vm, "rpg/b", "var_int_a", -1), 320);
}

TEST_F(FieldAccess, MissingTypeMismatchAndUnloadedAreNoOps) {
    ClassInfo* bs = addClass(vm, "bs", {{"var_byte_c", "B", true}, {"k", "I", false}, {"m", "S", true}});
    // With the data directory unreachable, any attempt to load "rpg/f" would fail, so the size
    // check shows that none was made.
    vm.dataDir = "/nonexistent";
    size_t classes = vm.classes.size();
    EXPECT_EQ(getVmStaticInt(vm, "rpg/f", "d", 77), 77);
    EXPECT_EQ(vm.classes.size(), classes);  // nothing was loaded or looked for
    setVmStaticByte(vm, "bs", "c", 115);     // exactly "c": var_byte_c is not tried
    EXPECT_EQ(staticInt(bs, "var_byte_c", "B"), 0);
    setVmStaticByte(vm, "bs", "var_byte_c", -3);
    EXPECT_EQ(staticInt(bs, "var_byte_c", "B"), -3);
    EXPECT_EQ(getVmStaticInt(vm, "bs", "k", 5), 5);  // an instance field is not a static
    setVmStaticInt(vm, "bs", "m", 9);                  // a short is not an int
    EXPECT_EQ(staticInt(bs, "m", "S"), 0);
    // The long name falls back to the declared short "m" of type S.
    setVmStaticShort(vm, "bs", "var_short_m", -2);
    EXPECT_EQ(staticInt(bs, "m", "S"), -2);
}

TEST_F(FieldAccess, ByteArrayIsCreatedOverwrittenOrReplaced) {
    ClassInfo* d = addClass(vm, "rpg/d", {{"C", "[B", true}});
    // Holds the static slot itself, so reading slot.ref after each call shows whether the array
    // object was kept or swapped.
    Value& slot = d->statics[0];
    setVmStaticByteArray(vm, "rpg/d", "C", "Gold");
    auto* first = static_cast<Array*>(slot.ref);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->elemType, 'B');
    EXPECT_EQ(std::string(reinterpret_cast<char*>(first->data.data()), 4), "Gold");
    setVmStaticByteArray(vm, "rpg/d", "C", "Ouro");  // same length: in place
    EXPECT_EQ(slot.ref, first);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(first->data.data()), 4), "Ouro");
    setVmStaticByteArray(vm, "rpg/d", "C", "No");    // another length: a new array
    auto* second = static_cast<Array*>(slot.ref);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->length, 2);
    EXPECT_EQ(memcmp(second->data.data(), "No", 2), 0);
    // The int array has length 1, like "x", so only the element type forces the new byte array.
    slot = Value::ofRef(vm.newArray('I', 1));        // an int array is replaced, not retyped
    setVmStaticByteArray(vm, "rpg/d", "C", "x");
    EXPECT_EQ(static_cast<Array*>(slot.ref)->elemType, 'B');
}

TEST_F(FieldAccess, InstanceFieldsAreFoundUpTheClassChain) {
    addClass(vm, "n", {{"a_", "I", false}, {"var_boolean_e", "Z", false}});
    ClassInfo* l = addClass(vm, "l", {{"a", "Z", false}}, "n");
    // The expected slots are 0 and 1 for n's fields and 2 for l's "a", with the superclass fields
    // laid out first.
    Instance* obj = vm.newInstance(l);
    setVmInstanceInt(obj, "a_", 5);
    setVmInstanceBool(obj, "var_boolean_e", true);
    setVmInstanceBool(obj, "var_boolean_a", true);  // declared as "a" in l
    EXPECT_EQ(obj->slots()[0].i, 5);
    EXPECT_EQ(obj->slots()[1].i, 1);
    EXPECT_EQ(obj->slots()[2].i, 1);
    // A null target and an array target must both be ignored without a crash.
    setVmInstanceInt(nullptr, "a_", 1);
    setVmInstanceInt(vm.newArray('I', 3), "a_", 1);  // not a plain instance
}

TEST_F(FieldAccess, SetStaticBoolSearchesSuperclassesAndTheLongName) {
    ClassInfo* base = addClass(vm, "di", {{"var_boolean_r", "Z", true}});
    addClass(vm, "dj", {}, "di");
    // dj declares nothing. "r" is found as var_boolean_r in the superclass di, so this setter also
    // tries the long spelling of a short name.
    setStaticBool(vm, "dj", "r", true);
    EXPECT_EQ(base->statics[0].i, 1);
    // An unknown class and a null class name are both expected to do nothing.
    setStaticBool(vm, "nothere", "r", true);
    setStaticBool(vm, nullptr, "r", true);
}

}  // namespace
}  // namespace vt
