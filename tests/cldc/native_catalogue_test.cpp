// The whole native table after start-up: how many library keys, which routine registers them, which share a function.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "VM.h"

namespace vt {
namespace {

bool isLibraryKey(const std::string& key) { return key.rfind("java/", 0) == 0 || key.rfind("javax/", 0) == 0; }

std::set<std::string> keysOf(const VM& vm) {
    std::set<std::string> keys;
    for (const auto& [key, fn] : vm.natives) keys.insert(key);
    return keys;
}

// The two registration routines fill disjoint parts of the table: a key
// registered by both would silently keep the second function.
TEST(NativeCatalogueTest, LibraryKeysAreRegisteredOnceEach) {
    VM full;
    full.init("");
    // 221 library keys, plus the monitor calls game threads make
    // (Object.wait(), notify, notifyAll).
    const std::set<std::string> monitorKeys = {"java/lang/Object.wait:()V", "java/lang/Object.notify:()V",
                                               "java/lang/Object.notifyAll:()V"};
    size_t library = 0;
    for (const auto& [key, fn] : full.natives) library += isLibraryKey(key) && !monitorKeys.count(key);
    EXPECT_EQ(library, 221u);
    for (const std::string& key : monitorKeys) EXPECT_TRUE(full.natives.count(key)) << key;

    VM core;
    core.registerNatives();
    VM midp;
    midp.registerMidp();
    std::set<std::string> coreKeys = keysOf(core);
    for (const std::string& key : keysOf(midp)) EXPECT_FALSE(coreKeys.count(key)) << key << " registered twice";
    EXPECT_EQ(core.natives.size() + midp.natives.size(), full.natives.size());

    // The replacements of the game's own methods, registered by
    // registerNatives with the core library: 221 + 12 = 233 keys of the
    // catalogue, 236 with the three monitor calls.
    const std::set<std::string> gameKeys = {
        "f.getWidth:()I",        "f.getHeight:()I",       "ch.<init>:(Ljava/lang/String;)V",
        "bd.<init>:(Ln;Z)V",     "bd.a:(II)Z",            "bd.a:(Lcm;)V",
        "bd.b:(Lcm;)V",          "rpg/a.c:(Lcm;)V",       "rpg/e.a:([B)Z",
        "rpg/e.boolean_a:([B)Z", "bt.a:(II)Z",            "bt.boolean_a:(II)Z",
    };
    size_t game = 0;
    for (const auto& [key, fn] : full.natives) game += !isLibraryKey(key);
    EXPECT_EQ(game, gameKeys.size());
    for (const std::string& key : gameKeys) EXPECT_TRUE(coreKeys.count(key)) << key;
    EXPECT_EQ(full.natives.size(), 236u);

    // Networking is refused by the core table, whatever profile is present.
    EXPECT_TRUE(core.natives.count("javax/microedition/io/Connector.open:(Ljava/lang/String;)"
                                   "Ljavax/microedition/io/Connection;"));
}

TEST(NativeCatalogueTest, SharedNativesAreOneFunction) {
    VM vm;
    vm.init("");
    const std::vector<std::vector<std::string>> shared = {
        {"java/lang/Throwable.<init>:()V", "java/lang/Exception.<init>:()V", "java/io/IOException.<init>:()V",
         "java/lang/RuntimeException.<init>:()V"},
        {"java/lang/Throwable.<init>:(Ljava/lang/String;)V", "java/lang/Exception.<init>:(Ljava/lang/String;)V",
         "java/io/IOException.<init>:(Ljava/lang/String;)V", "java/lang/RuntimeException.<init>:(Ljava/lang/String;)V"},
        {"javax/microedition/media/Controllable.getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;",
         "javax/microedition/media/PlayerImpl.getControl:(Ljava/lang/String;)Ljavax/microedition/media/Control;"},
        {"javax/microedition/media/control/VolumeControl.setLevel:(I)I",
         "javax/microedition/media/VolumeControlImpl.setLevel:(I)I"},
        {"rpg/e.a:([B)Z", "rpg/e.boolean_a:([B)Z"},
        {"bt.a:(II)Z", "bt.boolean_a:(II)Z"},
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
