// The native table against the API stubs that game code is compiled with: the same keys on both sides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "ClassFile.h"
#include "VM.h"

namespace vt {
namespace {

constexpr uint16_t kAccPublic = 0x0001;
constexpr uint16_t kAccProtected = 0x0004;
constexpr uint16_t kAccNative = 0x0100;

// The native keys a stub class promises, by class name. For a class: its
// public or protected native methods and constructors. For an interface: its
// methods (a host class implementing it registers them under the interface's
// name too, e.g. Player). Package-private members (Object.clone, the hidden
// constructors of exceptions the host alone throws) promise nothing.
struct StubClass {
    bool isInterface = false;
    std::set<std::string> keys;
};

std::map<std::string, StubClass> readStubs(const std::filesystem::path& dir) {
    std::map<std::string, StubClass> stubs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".class") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ParsedClass pc;
        ClassFileError err = parseClassFile(bytes.data(), bytes.size(), pc);
        EXPECT_FALSE(err) << entry.path() << ": " << err.detail;
        if (err) continue;
        std::string name = pc.cp[pc.cp[pc.thisClass].index1].utf8;
        StubClass& stub = stubs[name];
        stub.isInterface = (pc.accessFlags & kAccInterface) != 0;
        for (const auto& m : pc.methods) {
            bool visible = (m->accessFlags & (kAccPublic | kAccProtected)) != 0;
            bool promised = stub.isInterface ? m->name != "<clinit>"
                                             : (m->accessFlags & kAccNative) != 0 || m->name == "<init>";
            if (visible && promised) stub.keys.insert(name + "." + m->name + ":" + m->desc);
        }
    }
    return stubs;
}

std::string classOfKey(const std::string& key) { return key.substr(0, key.find('.')); }

class NativeKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm.init("");
        stubs = readStubs(VT_JAVA_API_CLASSES);
        ASSERT_GT(stubs.size(), 50u) << "no stub classes in " << VT_JAVA_API_CLASSES;
        for (const auto& [key, fn] : vm.natives) registered[classOfKey(key)].insert(key);
    }

    VM vm;
    std::map<std::string, StubClass> stubs;
    std::map<std::string, std::set<std::string>> registered;   // by class
};

// Every registered library key names a member the stubs declare: a misspelt
// key would never be found by a call from game code. (The replacements of the
// game's own methods name game classes, which have no stubs.)
TEST_F(NativeKeysTest, EveryRegisteredKeyIsAStubMember) {
    for (const auto& [key, fn] : vm.natives) {
        if (key.rfind("java/", 0) != 0 && key.rfind("javax/", 0) != 0) continue;
        auto it = stubs.find(classOfKey(key));
        ASSERT_NE(it, stubs.end()) << key << ": no stub class";
        EXPECT_TRUE(it->second.keys.count(key)) << key << ": no such member in the stub";
    }
}

// Every java.* member the stubs promise has a native. MIDP classes are held
// to the same rule once any of their natives is registered, so the MIDP
// library is checked class by class as it lands; interfaces with no
// registered native (Runnable, Enumeration, PlayerListener) are implemented
// by game classes, not natives.
TEST_F(NativeKeysTest, EveryPromisedMemberHasANative) {
    for (const auto& [name, stub] : stubs) {
        bool isJava = name.rfind("java/", 0) == 0;
        bool hasNatives = registered.count(name) != 0;
        if (stub.isInterface ? !hasNatives : !isJava && !hasNatives) continue;
        for (const std::string& key : stub.keys) EXPECT_TRUE(vm.natives.count(key)) << key << ": no native";
    }
}

TEST_F(NativeKeysTest, CoreLibraryKeyCountAndSharedNatives) {
    // The java.* library: 150 keys, a check on the stubs as much as on the table.
    size_t javaKeys = 0;
    for (const auto& [key, fn] : vm.natives) javaKeys += key.rfind("java/", 0) == 0;
    EXPECT_EQ(javaKeys, 150u);

    const std::vector<std::vector<std::string>> shared = {
        {"java/lang/Throwable.<init>:()V", "java/lang/Exception.<init>:()V", "java/io/IOException.<init>:()V",
         "java/lang/RuntimeException.<init>:()V"},
        {"java/lang/Throwable.<init>:(Ljava/lang/String;)V", "java/lang/Exception.<init>:(Ljava/lang/String;)V",
         "java/io/IOException.<init>:(Ljava/lang/String;)V", "java/lang/RuntimeException.<init>:(Ljava/lang/String;)V"},
        {"java/io/OutputStream.write:([B)V", "java/io/DataOutputStream.write:([B)V"},
        {"java/io/OutputStream.write:([BII)V", "java/io/DataOutputStream.write:([BII)V"},
        {"java/io/OutputStream.write:(I)V", "java/io/DataOutputStream.write:(I)V"},
        {"java/io/InputStream.available:()I", "java/io/DataInputStream.available:()I"},
    };
    for (const auto& group : shared) {
        for (const std::string& key : group) {
            ASSERT_TRUE(vm.natives.count(key)) << key;
            EXPECT_EQ(vm.natives.at(key), vm.natives.at(group[0])) << key << " vs " << group[0];
        }
    }
}

}  // namespace
}  // namespace vt
