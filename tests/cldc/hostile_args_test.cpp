// Every native that takes an array or an int, called with hostile arguments: it returns or throws a Java exception, never crashes the host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClassFile.h"
#include "VM.h"

namespace vt {
namespace {

// The access-flag bit for static methods. readStaticKeys tests it so that the hostile test knows
// which natives take no receiver in slot 0.
constexpr uint16_t kAccStatic = 0x0008;
// The length of every well-formed array that choices and the factories build. It is also offered
// as an int, together with one more, so indices exactly at and just past the end of such an array
// are tried.
constexpr int32_t kArrayLength = 8;

// Natives this test must not call: ending the process, or waiting.
const std::set<std::string> kSkipped = {
    "javax/microedition/midlet/MIDlet.notifyDestroyed:()V",
    "java/lang/Thread.sleep:(J)V",
    "java/lang/Object.wait:(J)V",
    "java/lang/Object.wait:()V",
};

// Line drawing steps through every point of the line, inside the clip or
// not: these get large coordinates, not the int extremes (2^32 steps a call).
const std::set<std::string> kStepsAlongLines = {
    "javax/microedition/lcdui/Graphics.drawLine:(IIII)V",
    "javax/microedition/lcdui/Graphics.drawRect:(IIII)V",
};

// Which stub members are static, by native key.
std::set<std::string> readStaticKeys(const std::filesystem::path& dir) {
    // Walks every .class file under dir and records "Class.name:desc" for each static method. That
    // is the same key format as vm.natives, so a native's key can be looked up here directly.
    std::set<std::string> statics;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".class") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ParsedClass pc;
        // Any file for which parseClassFile returns a true value is skipped without contributing
        // keys.
        if (parseClassFile(bytes.data(), bytes.size(), pc)) continue;
        // thisClass indexes a Class constant, whose index1 in turn indexes the Utf8 entry holding
        // the internal name, such as "java/io/DataInputStream".
        std::string name = pc.cp[pc.cp[pc.thisClass].index1].utf8;
        for (const auto& m : pc.methods) {
            if (m->accessFlags & kAccStatic) statics.insert(name + "." + m->name + ":" + m->desc);
        }
    }
    return statics;
}

// The parameter types of a method descriptor, one string each ("I", "[B", "Ljava/lang/String;").
std::vector<std::string> parameterTypes(const std::string& key) {
    std::vector<std::string> types;
    // Starts just past ":(" and assumes a well-formed descriptor that has a ')'. For "X.f:([BIJ)V"
    // it yields "[B", "I", "J". A long or double still gives one entry here; the caller adds its
    // second slot.
    size_t i = key.find(":(") + 2;
    while (key[i] != ')') {
        size_t start = i;
        while (key[i] == '[') ++i;
        // For "[Ljava/lang/String;" the '[' loop stops at 'L', find moves i onto ';', and the ++i
        // below steps past it, so the whole type becomes one substring.
        if (key[i] == 'L') i = key.find(';', i);
        ++i;
        types.push_back(key.substr(start, i - start));
    }
    return types;
}

// The only native whose Object parameters are varied, since it takes arrays typed as Object.
constexpr const char* kArraycopy = "java/lang/System.arraycopy:(Ljava/lang/Object;ILjava/lang/Object;II)V";

// A parameter the test varies: an int, an array, or an Object that
// arraycopy treats as an array.
bool isHostileKind(const std::string& key, const std::string& type) {
    // Longs, booleans, chars and references other than arrays are never varied; they get the
    // single value from plain.
    return type == "I" || type[0] == '[' || (type == "Ljava/lang/Object;" && key == kArraycopy);
}

// Builds a VM over a data directory private to this process and reads the static keys from the
// stub classes. It also maps class names to factories that return a usable receiver or argument of
// that class.
class HostileArgsTest : public ::testing::Test {
protected:
    using Factory = std::function<Object*()>;

    void SetUp() override {
        // The process id in the name keeps separate test processes from sharing record stores or
        // other files in the data directory.
        dataDir = std::filesystem::temp_directory_path() / ("vt-hostile-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir);
        vm.init(dataDir.string());
        statics = readStaticKeys(VT_JAVA_API_CLASSES);
        // With no static keys every static native would be treated as taking a receiver, which
        // would shift all of its arguments by one slot.
        ASSERT_FALSE(statics.empty());

        // Receivers, one way to make a valid object per class whose natives
        // take arrays or indices; abstract classes and interfaces get a
        // concrete object the natives accept.
        Factory bais = [this] {
            // The stream reads from an 8-byte array holding 1 to 8, built by array.
            Object* o = fresh("java/io/ByteArrayInputStream");
            run("java/io/ByteArrayInputStream.<init>:([B)V", {ref(o), ref(array("[B"))});
            return o;
        };
        Factory baos = [this] {
            Object* o = fresh("java/io/ByteArrayOutputStream");
            run("java/io/ByteArrayOutputStream.<init>:()V", {ref(o)});
            return o;
        };
        Factory image = [this] {
            return run("javax/microedition/lcdui/Image.createImage:(II)Ljavax/microedition/lcdui/Image;",
                       {i32(4), i32(4)}).ref;
        };
        // Captures bais by value, so each player gets its own new input stream.
        Factory player = [this, bais] {
            return run("javax/microedition/media/Manager.createPlayer:(Ljava/io/InputStream;Ljava/lang/String;)"
                       "Ljavax/microedition/media/Player;",
                       {ref(bais()), ref(vm.newStrUtf8("audio/x-wav"))}).ref;
        };
        Factory volume = [this, player] {
            return run("javax/microedition/media/PlayerImpl.getControl:(Ljava/lang/String;)"
                       "Ljavax/microedition/media/Control;",
                       {ref(player()), ref(vm.newStrUtf8("VolumeControl"))}).ref;
        };
        Factory canvas = [this] {
            Object* o = fresh("javax/microedition/lcdui/Canvas");
            run("javax/microedition/lcdui/Canvas.<init>:()V", {ref(o)});
            return o;
        };
        Factory midlet = [this] {
            Object* o = fresh("javax/microedition/midlet/MIDlet");
            run("javax/microedition/midlet/MIDlet.<init>:()V", {ref(o)});
            return o;
        };
        // Interfaces and abstract types map to the same factory as a concrete class, so a native
        // keyed by the interface name still gets an object its code accepts. Each call of a
        // factory builds a new object.
        factories = {
            {"java/lang/String", [this] { return vm.newStrUtf8("hostile"); }},
            {"java/lang/StringBuffer",
             [this] {
                 Object* o = fresh("java/lang/StringBuffer");
                 run("java/lang/StringBuffer.<init>:(Ljava/lang/String;)V", {ref(o), ref(vm.newStrUtf8("hostile"))});
                 return o;
             }},
            {"java/util/Vector",
             [this] {
                 Object* o = fresh("java/util/Vector");
                 run("java/util/Vector.<init>:()V", {ref(o)});
                 // Three elements, so the int choices 0 and 1 index real elements while -1, 8 and
                 // 9 do not.
                 for (int k = 0; k < 3; ++k) {
                     run("java/util/Vector.addElement:(Ljava/lang/Object;)V", {ref(o), ref(vm.newStrUtf8("e"))});
                 }
                 return o;
             }},
            {"java/util/Random",
             [this] {
                 Object* o = fresh("java/util/Random");
                 run("java/util/Random.<init>:()V", {ref(o)});
                 return o;
             }},
            {"java/io/InputStream", bais},
            {"java/io/ByteArrayInputStream", bais},
            {"java/io/DataInputStream",
             [this, bais] {
                 Object* o = fresh("java/io/DataInputStream");
                 run("java/io/DataInputStream.<init>:(Ljava/io/InputStream;)V", {ref(o), ref(bais())});
                 return o;
             }},
            {"java/io/OutputStream", baos},
            {"java/io/ByteArrayOutputStream", baos},
            {"java/io/DataOutputStream",
             [this, baos] {
                 Object* o = fresh("java/io/DataOutputStream");
                 run("java/io/DataOutputStream.<init>:(Ljava/io/OutputStream;)V", {ref(o), ref(baos())});
                 return o;
             }},
            {"javax/microedition/lcdui/Image", image},
            {"javax/microedition/lcdui/Graphics",
             [this, image] {
                 return run("javax/microedition/lcdui/Image.getGraphics:()Ljavax/microedition/lcdui/Graphics;",
                            {ref(image())}).ref;
             }},
            {"javax/microedition/lcdui/Font",
             [this] { return run("javax/microedition/lcdui/Font.getDefaultFont:()Ljavax/microedition/lcdui/Font;", {}).ref; }},
            {"javax/microedition/lcdui/Canvas", canvas},
            {"javax/microedition/lcdui/Displayable", canvas},
            {"javax/microedition/midlet/MIDlet", midlet},
            {"javax/microedition/lcdui/Display",
             [this, midlet] {
                 return run("javax/microedition/lcdui/Display.getDisplay:(Ljavax/microedition/midlet/MIDlet;)"
                            "Ljavax/microedition/lcdui/Display;",
                            {ref(midlet())}).ref;
             }},
            {"javax/microedition/rms/RecordStore",
             [this] {
                 // The int 1 is the boolean "create if missing". The store lives in dataDir, so
                 // every factory call reopens the same store and adds one more 8-byte record.
                 Object* store = run("javax/microedition/rms/RecordStore.openRecordStore:(Ljava/lang/String;Z)"
                                     "Ljavax/microedition/rms/RecordStore;",
                                     {ref(vm.newStrUtf8("hostile")), i32(1)}).ref;
                 run("javax/microedition/rms/RecordStore.addRecord:([BII)I",
                     {ref(store), ref(array("[B")), i32(0), i32(kArrayLength)});
                 return store;
             }},
            {"javax/microedition/media/Player", player},
            {"javax/microedition/media/PlayerImpl", player},
            {"javax/microedition/media/Controllable", player},
            {"javax/microedition/media/VolumeControlImpl", volume},
            {"javax/microedition/media/control/VolumeControl", volume},
        };
    }

    void TearDown() override {
        // The error_code overload reports a failed removal in ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    static Value ref(Object* o) { return Value::ofRef(o); }
    static Value i32(int32_t v) { return Value::ofInt(v); }

    // Allocates an object without running a constructor. vm.classes.at throws std::out_of_range
    // for a class that is not loaded.
    Object* fresh(const std::string& cls) { return vm.newObject(vm.classes.at(cls)); }

    // A factory's own call: it must succeed.
    Value run(const std::string& key, std::vector<Value> slots) {
        // Natives take the VM, a pointer to the argument slots and a pointer to the result.
        // Nothing here catches, so a Java exception from a factory's call propagates to the
        // caller.
        Value result{};
        vm.natives.at(key)(vm, slots.data(), &result);
        return result;
    }

    Array* array(const std::string& type, int32_t length = kArrayLength) {
        // type[1] is the element type character, so "[B" gives 'B'.
        Array* a = vm.newArray(type[1], length);
        if (a->elemType != 'L') {
            // Primitive arrays get bytes 1, 2, 3 and so on across the whole data buffer, so the
            // contents are not all zero. Reference arrays are left as newArray makes them.
            for (size_t k = 0; k < size_t(a->data.n); ++k) a->data.ptr[k] = uint8_t(k + 1);
        }
        return a;
    }

    // The values a parameter takes: [0] is the well-formed one.
    std::vector<Value> choices(const std::string& type, bool boundedInts, bool arraycopy) {
        // Line natives get ±100000 in place of the int extremes, which stays large without
        // stepping through 2^32 points.
        if (type == "I" && boundedInts) {
            return {i32(1), i32(0), i32(-1), i32(-100000), i32(100000), i32(kArrayLength), i32(kArrayLength + 1)};
        }
        if (type == "I") {
            return {i32(1),  i32(0), i32(-1), i32(INT32_MIN), i32(INT32_MAX), i32(kArrayLength),
                    i32(kArrayLength + 1)};
        }
        // Well-formed length 8, then null, empty and a single element, so any offset or length
        // above 1 overruns the last two.
        if (type[0] == '[') return {ref(array(type)), ref(nullptr), ref(array(type, 0)), ref(array(type, 1))};
        if (type == "Ljava/lang/Object;" && arraycopy) {
            // An int array as the well-formed value. The others are null, a byte array whose
            // element type mismatches an int array, and a String that is not an array.
            return {ref(array("[I")), ref(nullptr), ref(array("[B")), ref(vm.newStrUtf8("not an array"))};
        }
        return {plain(type)};
    }

    // The well-formed value of a parameter the test does not vary.
    Value plain(const std::string& type) {
        // The type letter decides the value: booleans, bytes and shorts get 1, chars get 'a' and
        // longs get 1L.
        switch (type[0]) {
        case 'Z': return i32(1);
        case 'C': return i32('a');
        case 'B': case 'S': return i32(1);
        case 'J': return Value::ofLong(1);
        case 'L': {
            std::string cls = type.substr(1, type.size() - 2);
            // A String parameter gets "UTF-8", so natives that take an encoding name receive one
            // they can use.
            if (cls == "java/lang/String") return ref(vm.newStrUtf8("UTF-8"));
            auto it = factories.find(cls);
            // A class with no factory gets null as its argument.
            return ref(it == factories.end() ? nullptr : it->second());
        }
        // Doubles, floats and anything else get an empty Value.
        default: return Value{};
        }
    }

    VM vm;
    std::filesystem::path dataDir;
    std::set<std::string> statics;
    std::map<std::string, Factory> factories;
};

// Each native with int or array parameters, called with every pair of
// hostile values (the other parameters well formed): the call returns or
// throws a Java exception; a memory error stops the sanitizer build.
TEST_F(HostileArgsTest, NativesSurviveHostileIntsAndArrays) {
    ClassInfo* throwable = vm.classes.at("java/lang/Throwable");
    size_t nativesCalled = 0;
    std::vector<std::string> keys;
    // The keys are gathered before any native is called, and the calls then go through
    // vm.natives.at per key.
    for (const auto& [key, fn] : vm.natives) keys.push_back(key);
    for (const std::string& key : keys) {
        if (kSkipped.count(key)) continue;
        // Replacements of the game's own methods have no stubs and no
        // factories here; tests/game calls them with hostile receivers.
        if (key.rfind("java/", 0) != 0 && key.rfind("javax/", 0) != 0) continue;
        std::vector<std::string> types = parameterTypes(key);
        std::vector<size_t> varied;
        for (size_t p = 0; p < types.size(); ++p) {
            if (isHostileKind(key, types[p])) varied.push_back(p);
        }
        // Natives with no varied parameter are neither called nor counted.
        if (varied.empty()) continue;

        std::string cls = key.substr(0, key.find('.'));
        bool isStatic = statics.count(key) != 0;
        // A constructor is given an object from fresh, so it needs no factory.
        bool isConstructor = key.find(".<init>:") != std::string::npos;
        if (!isStatic && !isConstructor && !factories.count(cls)) {
            ADD_FAILURE() << key << ": no receiver factory for " << cls;
            continue;
        }
        std::vector<std::vector<Value>> values;
        // Each native's choice lists are built once, so every pick shares the same array and
        // receiver-argument objects. Anything a call writes into them is seen by later picks.
        for (const std::string& t : types) values.push_back(choices(t, kStepsAlongLines.count(key) != 0, key == kArraycopy));

        // Index combinations: each varied parameter alone, then each pair.
        std::vector<std::vector<size_t>> picks;
        // Index 0 of each list is the well-formed value, so every pick differs from it in one or
        // two parameters. For an int (7 choices) and an array (4 choices): 6 + 3 singles plus 6 ×
        // 3 pairs gives 27 calls.
        for (size_t a = 0; a < varied.size(); ++a) {
            for (size_t va = 1; va < values[varied[a]].size(); ++va) {
                std::vector<size_t> pick(types.size(), 0);
                pick[varied[a]] = va;
                picks.push_back(pick);
                for (size_t b = a + 1; b < varied.size(); ++b) {
                    for (size_t vb = 1; vb < values[varied[b]].size(); ++vb) {
                        std::vector<size_t> both = pick;
                        both[varied[b]] = vb;
                        picks.push_back(both);
                    }
                }
            }
        }

        for (const auto& pick : picks) {
            std::vector<Value> slots;
            // A new receiver is made for every pick, so a stream left at its end by one call
            // starts over in the next.
            if (!isStatic) slots.push_back(ref(isConstructor ? fresh(cls) : factories.at(cls)()));
            std::string shown;
            for (size_t p = 0; p < types.size(); ++p) {
                Value v = values[p][pick[p]];
                slots.push_back(v);
                // A long or double fills two slots; the second is left empty.
                if (types[p] == "J" || types[p] == "D") slots.push_back(Value{});
                // A readable list of the arguments, appended to every failure message.
                shown += " " + (types[p] == "I" ? std::to_string(v.i) : v.ref ? types[p] : std::string("null"));
            }
            Value result{};
            try {
                // Only JavaThrow is caught. Any other C++ exception leaves the test and is
                // reported as a failure by gtest.
                vm.natives.at(key)(vm, slots.data(), &result);
            } catch (const JavaThrow& t) {
                // ASSERT ends the whole test at the first throw without an exception object.
                ASSERT_NE(t.ex, nullptr) << key << shown;
                EXPECT_TRUE(vm.isSubclass(t.ex->cls, throwable)) << key << shown << ": threw " << t.ex->cls->name;
            }
        }
        // Counts natives, not calls: one native with 27 picks adds 1.
        ++nativesCalled;
    }
    // The int- and array-taking part of the library: far more than a handful.
    EXPECT_GT(nativesCalled, 60u);
}

}  // namespace
}  // namespace vt
