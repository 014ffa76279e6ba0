// Class loading: slot layout, constants, lookups, subtype tests, initialisation
// order, native binding, array names, and the fatal paths for broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ClassBytes.h"
#include "VM.h"
#include "VmTestSupport.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh VM holding the core built-ins, with dataDir pointing at the loader class
// directory. Tests that need hand-written files point dataDir at a ScratchDir.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addCoreBuiltins(vm);
        vm.dataDir = VT_LOADER_CLASSES;
    }
    VM vm;
};

// A directory of hand-written class files, removed again at the end.
class ScratchDir {
public:
    // The process id and a per-process counter keep each directory's name distinct, both across
    // test processes and among several directories in one test.
    ScratchDir() {
        path = fs::temp_directory_path() / ("vt_loader_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(s_counter++));
        fs::create_directories(path);
    }
    // Deletes the directory along with every file written into it.
    ~ScratchDir() { fs::remove_all(path); }
    // A name with slashes becomes subdirectories under path. Other names, such as "[I", are used
    // as they stand, with ".class" appended.
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::create_directories((path / (name + ".class")).parent_path());
        std::ofstream out(path / (name + ".class"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path path;

private:
    static inline int s_counter = 0;
};

TEST_F(LoaderTest, SlotLayoutAndStatics) {
    ClassInfo* d = vm.findClass("LayoutDerived");
    ASSERT_NE(d, nullptr);
    ClassInfo* base = vm.classes.at("LayoutBase");
    EXPECT_EQ(d->super, base);
    EXPECT_EQ(base->super, vm.objectClass);
    EXPECT_EQ(base->instanceSlotCount, 3);
    EXPECT_EQ(d->instanceSlotCount, 4);
    EXPECT_EQ(d->instanceRefMap, (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_EQ(vm.findField(d, "d:I")->slot, 3);
    EXPECT_EQ(vm.findField(d, "b:Ljava/lang/Object;")->owner, base);
    // A new instance gets exactly instanceSlotCount slots.
    EXPECT_EQ(vm.newInstance(d)->slots().size(), 4u);

    // One slot per static, a long included; only this class's own statics.
    ASSERT_EQ(d->statics.size(), 5u);
    // The long big:J takes a single static slot, 0, so name follows it at 1.
    EXPECT_EQ(vm.findField(d, "big:J")->slot, 0);
    EXPECT_EQ(vm.findField(d, "name:Ljava/lang/String;")->slot, 1);
    EXPECT_EQ(d->staticRefMap, (std::vector<uint8_t>{0, 1, 0, 0, 1}));
    EXPECT_TRUE(base->statics.empty());
    EXPECT_EQ(d->initState, 0);  // loading does not initialise
}

TEST_F(LoaderTest, ConstantsAreStoredByInitClass) {
    ClassInfo* d = vm.mustClass("LayoutDerived");
    // Initialising the derived class also takes LayoutBase to state 2.
    vm.initClass(d);
    EXPECT_EQ(d->initState, 2);
    EXPECT_EQ(vm.classes.at("LayoutBase")->initState, 2);
    EXPECT_EQ(d->statics[size_t(vm.findField(d, "K:I")->slot)].i, 7);
    EXPECT_EQ(d->statics[size_t(vm.findField(d, "L:J")->slot)].j, 1234567890123LL);
    Object* s = d->statics[size_t(vm.findField(d, "S:Ljava/lang/String;")->slot)].ref;
    // The string constant is the interned object, the same pointer internStr returns.
    EXPECT_EQ(s, vm.internStr(u"constante"));
    // big:J has no constant, so slot 0 keeps its zero value.
    EXPECT_EQ(d->statics[0].j, 0);
}

TEST_F(LoaderTest, LookupsThroughSuperclassesAndInterfaces) {
    ClassInfo* d = vm.mustClass("LayoutDerived");
    ClassInfo* shape = vm.classes.at("Shape");
    ASSERT_EQ(d->interfaces, std::vector<ClassInfo*>{shape});
    EXPECT_TRUE(shape->isInterface);
    // A field of an interface is found from the implementing class.
    FieldInfo* sides = vm.findField(d, "SIDES:I");
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->owner, shape);
    EXPECT_EQ(vm.findField(d, "nope:I"), nullptr);
    // The superclass chain wins over interfaces: the class's own method.
    EXPECT_EQ(vm.findMethod(d, "sides:()I")->owner, d);
    // An interface-only method is found from a class that does not declare it.
    EXPECT_EQ(vm.findMethod(shape, "sides:()I")->owner, shape);
    EXPECT_EQ(vm.findMethod(d, "missing:()V"), nullptr);
    // A null class, like a null object below, yields nullptr or false rather than a crash.
    EXPECT_EQ(vm.findMethod(nullptr, "sides:()I"), nullptr);

    EXPECT_TRUE(vm.isSubclass(d, shape));
    EXPECT_TRUE(vm.isSubclass(d, vm.objectClass));
    EXPECT_FALSE(vm.isSubclass(shape, d));
    EXPECT_FALSE(vm.isSubclass(nullptr, d));
    Instance* obj = vm.newInstance(d);
    EXPECT_TRUE(vm.isInstance(obj, shape));
    EXPECT_TRUE(vm.isInstance(obj, vm.classes.at("LayoutBase")));
    EXPECT_FALSE(vm.isInstance(nullptr, vm.objectClass));
    // An int array is an instance of Object but of no interface.
    Array* arr = vm.newArray('I', 2);
    EXPECT_TRUE(vm.isInstance(arr, vm.objectClass));
    EXPECT_FALSE(vm.isInstance(arr, shape));
}

// Native entry shape: the VM, the argument values and a result slot. The arguments are ignored
// here.
void answer42(VM&, Value*, Value* result) { *result = Value::ofInt(42); }

// The native is registered under "Class.name:descriptor" before the class loads. The method keeps
// its bytecode, yet invoke returns the native's 42. A method with no table entry keeps a null
// native.
TEST_F(LoaderTest, RegisteredNativeReplacesBytecode) {
    vm.natives["NativeTarget.answer:()I"] = &answer42;
    ClassInfo* c = vm.mustClass("NativeTarget");
    Method* m = vm.findMethod(c, "answer:()I");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->code.empty());
    EXPECT_EQ(m->native, &answer42);
    EXPECT_EQ(vm.findMethod(c, "twice:(I)I")->native, nullptr);
    Value result{};
    vm.invoke(m, nullptr, &result);
    EXPECT_EQ(result.i, 42);
}

// Object's method is made from the native-table key: name, descriptor and slot counts all come
// from the key, and one argument slot covers the Object parameter. A method missing from the
// table, like hashCode, is not found.
TEST_F(LoaderTest, BuiltinMethodsComeFromTheNativeTable) {
    vm.natives["java/lang/Object.equals:(Ljava/lang/Object;)Z"] = &answer42;
    Method* m = vm.findMethod(vm.objectClass, "equals:(Ljava/lang/Object;)Z");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->native, &answer42);
    EXPECT_EQ(m->name, "equals");
    EXPECT_EQ(m->desc, "(Ljava/lang/Object;)Z");
    EXPECT_EQ(m->argSlots, 1);
    EXPECT_EQ(m->retSlots, 1);
    EXPECT_EQ(m->owner, vm.objectClass);
    // Made once, then found in the map; reached through subclasses too.
    EXPECT_EQ(vm.findMethod(vm.objectClass, "equals:(Ljava/lang/Object;)Z"), m);
    EXPECT_EQ(vm.findMethod(vm.mustClass("LayoutBase"), "equals:(Ljava/lang/Object;)Z"), m);
    EXPECT_EQ(vm.findMethod(vm.objectClass, "hashCode:()I"), nullptr);
}

// The log is shared by both clinit natives, so the test clears it before use.
std::vector<std::string> s_initLog;

void initBaseClinit(VM&, Value*, Value*) { s_initLog.push_back("InitBase"); }
// Logs its own initState while its clinit runs, which the test expects to be 1. The nested
// initClass must return without running the clinit again, so "again" comes next.
void initOrderClinit(VM& vm, Value*, Value*) {
    ClassInfo* self = vm.classes.at("InitOrder");
    s_initLog.push_back("InitOrder state " + std::to_string(self->initState));
    vm.initClass(self);  // a recursive request returns at once
    s_initLog.push_back("InitOrder again");
}

// The expected log has InitBase first, and the second initClass and newObject add nothing.
TEST_F(LoaderTest, InitialisationRunsSuperclassFirstAndOnce) {
    s_initLog.clear();
    vm.natives["InitBase.<clinit>:()V"] = &initBaseClinit;
    vm.natives["InitOrder.<clinit>:()V"] = &initOrderClinit;
    ClassInfo* c = vm.mustClass("InitOrder");
    vm.initClass(c);
    vm.initClass(c);
    vm.newObject(c);
    EXPECT_EQ(s_initLog, (std::vector<std::string>{"InitBase", "InitOrder state 1", "InitOrder again"}));
    EXPECT_EQ(c->initState, 2);
}

TEST_F(LoaderTest, ObjectsOfGameClassesTakeTheInheritedKind) {
    Object* table = vm.newObject(vm.mustClass("MyTable"));
    EXPECT_EQ(table->kind, Kind::Hashtable);
    EXPECT_NE(dynamic_cast<HashtableObj*>(table), nullptr);
    Object* canvas = vm.newObject(vm.mustClass("MyCanvas"));
    ASSERT_EQ(canvas->kind, Kind::Plain);
    // Three slots: two inherited from Displayable plus MyCanvas's own frame field.
    EXPECT_EQ(static_cast<Instance*>(canvas)->slots().size(), 3u);  // 2 of Displayable + frame
}

TEST_F(LoaderTest, ArrayNamesNeverTouchTheFileSystem) {
    ScratchDir dir;
    // The one-byte file would fail to parse if read. Since findClass returns the shared array
    // class and classes does not grow, array names, even a bare "[", are never loaded or recorded.
    dir.write("[I", {0x00});  // would be an invalid class if it were ever read
    vm.dataDir = dir.path.string();
    size_t before = vm.classes.size();
    for (const char* name : {"[I", "[[Ljava/lang/String;", "[Lrpg/a;", "["})
        EXPECT_EQ(vm.findClass(name), vm.arrayClass) << name;
    EXPECT_EQ(vm.classes.size(), before);
}

TEST_F(LoaderTest, MissingClassIsNullAndNotRecorded) {
    size_t before = vm.classes.size();
    EXPECT_EQ(vm.findClass("NoSuchClass"), nullptr);
    EXPECT_EQ(vm.classes.size(), before);
    // EXPECT_EXIT runs the call in a child process, which must exit with code 2 and print the
    // message.
    EXPECT_EXIT(vm.mustClass("NoSuchClass"), ::testing::ExitedWithCode(2),
                "\\[FATAL\\] classe não encontrada: NoSuchClass");
    EXPECT_EXIT(vm.mustMethod(vm.objectClass, "x:()V"), ::testing::ExitedWithCode(2),
                "método não encontrado: java/lang/Object.x:\\(\\)V");
}

TEST_F(LoaderTest, ClassNamesStayInsideTheGameDirectory) {
    ScratchDir dir;
    test::ClassBytes cb;
    // The empty super gives index 0. The file exists at outside/Evil.class, so refusing it shows
    // the names were kept from reaching it.
    dir.write("outside/Evil", cb.bytes("outside/Evil", ""));
    fs::create_directories(dir.path / "game");
    const std::string absolute = (dir.path / "outside/Evil").string();
    const std::vector<std::string> names = {"../outside/Evil", "x/../../outside/Evil", "/" + absolute, absolute};
    // Each name is tried from a game directory and again with an empty dataDir.
    for (const std::string& gameDir : {(dir.path / "game").string(), std::string()}) {
        vm.dataDir = gameDir;
        for (const std::string& name : names)
            EXPECT_EQ(vm.findClass(name), nullptr) << "'" << gameDir << "' " << name;
    }
}

TEST_F(LoaderTest, SuperIndexZeroMeansObject) {
    ScratchDir dir;
    test::ClassBytes cb;
    // The empty super writes index 0, which the loader maps to Object.
    dir.write("NoSuper", cb.bytes("NoSuper", ""));
    vm.dataDir = dir.path.string();
    EXPECT_EQ(vm.mustClass("NoSuper")->super, vm.objectClass);
}

TEST_F(LoaderTest, ReferenceBackToAClassUnderConstructionTerminates) {
    ScratchDir dir;
    test::ClassBytes a, i;
    // Cyc implements Loop, and Loop names Cyc as its own super-interface.
    dir.write("Cyc", a.bytes("Cyc", "java/lang/Object", {"Loop"}));
    // Loop's flags 0x0601 mark it as an interface.
    dir.write("Loop", i.bytes("Loop", "java/lang/Object", {"Cyc"}, 0x0601));
    vm.dataDir = dir.path.string();
    EXPECT_EXIT(vm.findClass("Cyc"), ::testing::ExitedWithCode(2),
                "classe inválida: Cyc: herança circular");
    // A superclass loop is caught the same way.
    test::ClassBytes p, q;
    dir.write("P", p.bytes("P", "Q"));
    dir.write("Q", q.bytes("Q", "P"));
    EXPECT_EXIT(vm.findClass("P"), ::testing::ExitedWithCode(2), "classe inválida: P: herança circular");
}

TEST_F(LoaderTest, BrokenFilesAreFatalAndNamed) {
    ScratchDir dir;
    vm.dataDir = dir.path.string();
    // The last magic byte is changed and nothing follows the version.
    dir.write("rpg/Magic", {0xCA, 0xFE, 0xBA, 0xBF, 0, 0, 0, 45});
    EXPECT_EXIT(vm.findClass("rpg/Magic"), ::testing::ExitedWithCode(2),
                "\\[FATAL\\] classe inválida: rpg/Magic");
    test::ClassBytes tag;
    tag.raw({15, 1, 0, 1});
    dir.write("Tag", tag.bytes("Tag"));
    EXPECT_EXIT(vm.findClass("Tag"), ::testing::ExitedWithCode(2), "tag cp desconhecida 15 em Tag");
    test::ClassBytes code;
    // The static method takes no arguments, so maxLocals 0 is valid. The second opcode byte is one
    // operand with its second byte cut off by the code's end.
    code.method(0x0009, "m", "()V", 1, 0, {0x11, 0x00});
    std::vector<uint8_t> bytes = code.bytes("Short");
    dir.write("Short", bytes);
    EXPECT_EXIT(vm.findClass("Short"), ::testing::ExitedWithCode(2),
                "classe inválida: Short: m\\(\\)V pc=0: instrução ultrapassa");
    // Half of Short's bytes, so the reader hits the end and reports a truncated file.
    bytes.resize(bytes.size() / 2);
    dir.write("Cut", bytes);
    EXPECT_EXIT(vm.findClass("Cut"), ::testing::ExitedWithCode(2), "classe inválida: Cut: arquivo truncado");
    // A missing superclass is fatal too.
    test::ClassBytes orphan;
    // The superclass must load too, so a missing one fails the subclass.
    dir.write("Orphan", orphan.bytes("Orphan", "NotThere"));
    EXPECT_EXIT(vm.findClass("Orphan"), ::testing::ExitedWithCode(2), "classe não encontrada: NotThere");
}

}  // namespace
}  // namespace vt
