// VM start-up: built-in class records from the catalogue, System.out, the
// manifest, and native binding of built-in methods.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Manifest.h"
#include "NativeSupport.h"
#include "ScratchDir.h"
#include "VM.h"

namespace vt {
namespace {

TEST(VMInit, BuiltinRecordsNeedNoClassFiles) {
    VM vm;
    // An unreadable class directory is passed on purpose: every record checked below has to come
    // from the built-in catalogue and not from a class file.
    vm.init("/nonexistent-class-dir");
    ClassInfo* thread = vm.findClass("java/lang/Thread");
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->isBuiltin);
    // A state of 2 marks the record as already initialised, as with every built-in record, so no
    // static initialiser runs for it.
    EXPECT_EQ(thread->initState, 2);
    EXPECT_EQ(thread->kind, Kind::Thread);
    ASSERT_EQ(thread->interfaces.size(), 1u);
    EXPECT_EQ(thread->interfaces[0]->name, "java/lang/Runnable");
    EXPECT_TRUE(thread->interfaces[0]->isInterface);
    EXPECT_EQ(thread->super, vm.objectClass);

    EXPECT_EQ(vm.objectClass->name, "java/lang/Object");
    EXPECT_EQ(vm.objectClass->super, nullptr);
    EXPECT_EQ(vm.stringClass->kind, Kind::String);
    EXPECT_EQ(vm.arrayClass->name, "[");
    EXPECT_EQ(vm.arrayClass->kind, Kind::ArrayKind);
    // A multi-dimensional array descriptor resolves to the same single "[" record, so all array
    // types share one class record.
    EXPECT_EQ(vm.findClass("[[I"), vm.arrayClass);
    // The count pins the size of the whole catalogue, so adding or removing a built-in record
    // changes this number.
    EXPECT_EQ(vm.classes.size(), 66u);

    ClassInfo* player = vm.findClass("javax/microedition/media/PlayerImpl");
    // Checks that isSubclass also answers true for an interface, and not only along the superclass
    // chain.
    EXPECT_TRUE(vm.isSubclass(player, vm.findClass("javax/microedition/media/Controllable")));
}

// Throwable adds the message slot; every exception inherits exactly it.
TEST(VMInit, ThrowablesHaveOneReferenceSlot) {
    VM vm;
    vm.init("");
    for (const char* name : {"java/lang/Throwable", "java/lang/Exception", "java/lang/Error",
                             "java/lang/ArrayIndexOutOfBoundsException", "java/io/EOFException",
                             "javax/microedition/rms/RecordStoreNotFoundException"}) {
        ClassInfo* c = vm.findClass(name);
        ASSERT_NE(c, nullptr) << name;
        // Throwable adds one slot, and each listed subclass inherits it without adding any, so
        // every class in the list reports one slot.
        EXPECT_EQ(c->instanceSlotCount, 1) << name;
        // The map has one flag per instance slot, and here that single slot is a reference.
        EXPECT_EQ(c->instanceRefMap, std::vector<uint8_t>{1}) << name;
    }
    EXPECT_EQ(vm.findClass("java/lang/Object")->instanceSlotCount, 0);
}

TEST(VMInit, SystemOutIsAPrintStream) {
    VM vm;
    vm.init("");
    ClassInfo* system = vm.findClass("java/lang/System");
    FieldInfo* out = vm.findField(system, "out:Ljava/io/PrintStream;");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->isStatic);
    EXPECT_TRUE(out->isRef);
    EXPECT_EQ(out->owner, system);
    // System's only static slot is flagged as a reference, so the stream stored in it is reached
    // through that slot.
    EXPECT_EQ(system->staticRefMap, std::vector<uint8_t>{1});
    Object* stream = system->statics[size_t(out->slot)].ref;
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->cls->name, "java/io/PrintStream");
    EXPECT_EQ(stream->kind, Kind::Plain);
    // The stream is created during init and is already in the VM's live set before any program
    // code runs.
    EXPECT_TRUE(vm.liveSet.contains(stream));
}

TEST(VMInit, BuiltinMethodsComeFromTheNativeTable) {
    VM vm;
    vm.init("");
    Method* equals = vm.findMethod(vm.objectClass, "equals:(Ljava/lang/Object;)Z");
    ASSERT_NE(equals, nullptr);
    EXPECT_NE(equals->native, nullptr);
    // A second lookup returns the same Method pointer, so repeated lookups reuse one binding.
    EXPECT_EQ(vm.findMethod(vm.objectClass, "equals:(Ljava/lang/Object;)Z"), equals);
    // A key that Object's built-in record does not declare gives nullptr, even though the method
    // name is common.
    EXPECT_EQ(vm.findMethod(vm.objectClass, "hashCode:()I"), nullptr);
    // The shared constructors: one function behind both keys.
    EXPECT_EQ(vm.natives.at("java/lang/Exception.<init>:(Ljava/lang/String;)V"),
              vm.natives.at("java/lang/Throwable.<init>:(Ljava/lang/String;)V"));
}

// Two distinct empty functions give two different addresses, so the test can tell which
// registration won.
void nativeA(VM&, Value*, Value*) {}
void nativeB(VM&, Value*, Value*) {}

TEST(VMInit, ALaterRegistrationReplacesAnEarlierOne) {
    VM vm;
    const NativeRow first[] = {{"x/Y.m:()V", nativeA}};
    const NativeRow second[] = {{"x/Y.m:()V", nativeB}};
    addNatives(vm, first);
    addNatives(vm, second);
    // Rows with the same key overwrite each other, so the later registration replaces the earlier
    // one.
    EXPECT_EQ(vm.natives.at("x/Y.m:()V"), &nativeB);
}

TEST(VMInit, ManifestIsReadFromTheDataDirectory) {
    test::ScratchDir scratch("vminit_manifest");
    std::string dir = scratch.path();
    std::filesystem::create_directories(dir + "/META-INF");
    std::ofstream(dir + "/META-INF/MANIFEST.MF", std::ios::binary)
        << "Manifest-Version: 1.0\r\nMIDlet-1: Vantorre, /icon.png, rpg.RPGMainEx\r\n";
    VM vm;
    vm.init(dir);
    EXPECT_EQ(vm.manifest.at("MIDlet-1"), "Vantorre, /icon.png, rpg.RPGMainEx");
    EXPECT_EQ(vm.manifest.at("Manifest-Version"), "1.0");

    VM none;
    // The "no_manifest" subdirectory is never created, and a missing manifest gives an empty map,
    // not an error.
    none.init(scratch / "no_manifest");
    EXPECT_TRUE(none.manifest.empty());
}

// Pairs a manifest text with the exact attribute map it must parse to.
struct ManifestCase {
    const char* text;
    std::unordered_map<std::string, std::string> attrs;
};

TEST(Manifest, Lines) {
    const ManifestCase cases[] = {
        {"", {}},
        {"Key: value\r\n", {{"Key", "value"}}},
        {"Key: value", {{"Key", "value"}}},
        {"NoBlank:value\n", {}},                                     // ": " is the separator
        {"A: b: c\n", {{"A", "b: c"}}},                              // first ": " splits
        {"A: 1\nA: 2\n", {{"A", "2"}}},                              // later wins
        {"A: 1\n continued\nB: 2\r\r\n", {{"A", "1"}, {"B", "2"}}},  // no joining; all CRs stripped
        {"Empty: \n", {{"Empty", ""}}},
    };
    // Each case compares the whole map, so any extra or missing key fails, and the message shows
    // the input text.
    for (const ManifestCase& c : cases) EXPECT_EQ(parseManifest(c.text), c.attrs) << c.text;
}

}  // namespace
}  // namespace vt
