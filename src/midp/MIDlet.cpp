// javax.microedition.midlet.MIDlet natives: manifest properties and the MIDlet's own end.
#include <cstdlib>

#include "MidpLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// <init>:()V
void MIDlet_init(VM& vm, Value* args, Value* result) {}

// getAppProperty:(Ljava/lang/String;)Ljava/lang/String; -- the manifest
// attribute of exactly that name (case-sensitive), or null.
void MIDlet_getAppProperty(VM& vm, Value* args, Value* result) {
    Object* key = args[1].ref;
    if (!key) vm.npe();
    auto it = vm.manifest.find(getStrUtf8(key));
    *result = Value::ofRef(it == vm.manifest.end() ? nullptr : vm.newStrUtf8(it->second));
}

// notifyDestroyed:()V -- the game asked to quit: the process ends here with
// status 0. The frame loop does not run again and nothing is saved; record
// stores the game left open are not written.
void MIDlet_notifyDestroyed(VM& vm, Value* args, Value* result) {
    std::exit(0);
}

// platformRequest:(Ljava/lang/String;)Z -- no browser or dialer to hand the
// URL to: ignored, and reported as not needing the MIDlet to exit.
void MIDlet_platformRequest(VM& vm, Value* args, Value* result) {
    *result = Value::ofInt(0);
}

const NativeRow kMidletNatives[] = {
    {"javax/microedition/midlet/MIDlet.<init>:()V", MIDlet_init},
    {"javax/microedition/midlet/MIDlet.getAppProperty:(Ljava/lang/String;)Ljava/lang/String;",
     MIDlet_getAppProperty},
    {"javax/microedition/midlet/MIDlet.notifyDestroyed:()V", MIDlet_notifyDestroyed},
    {"javax/microedition/midlet/MIDlet.platformRequest:(Ljava/lang/String;)Z", MIDlet_platformRequest},
};

}  // namespace

void registerMidlet(VM& vm) { addNatives(vm, kMidletNatives); }

}  // namespace vt
