// java.lang.Class natives: the class name and resource streams.
#include "CoreLibrary.h"
#include "NativeSupport.h"
#include "Platform.h"
#include "boot_log.h"

namespace vt {

namespace {

ClassObj* self(VM& vm, Value* args) { return hostObject<ClassObj>(vm, args[0], Kind::Class); }

// getName:()Ljava/lang/String; -- the class name with '/' replaced by '.'
void Class_getName(VM& vm, Value* args, Value* result) {
    std::string name = self(vm, args)->info->name;
    for (char& c : name) {
        if (c == '/') c = '.';
    }
    result->ref = vm.newStrUtf8(name);
}

// getResourceAsStream:(Ljava/lang/String;)Ljava/io/InputStream; -- a
// ByteArrayInputStream over the whole file, or null when it is missing.
// Looked up only in the game directory, the host's asset directories and the
// language directories: absolute names and ".." components are not found.
void Class_getResourceAsStream(VM& vm, Value* args, Value* result) {
    self(vm, args);
    std::string name = getStrUtf8(args[1].ref);
    result->ref = nullptr;
    if (name.empty()) return;
    std::string rel = name[0] == '/' || name[0] == '\\' ? name.substr(1) : name;
    std::vector<uint8_t> bytes = Platform::readGameAsset(vm.dataDir, name);
    if (bytes.empty()) {
        boot_log("[Asset] getResourceAsStream FALHOU: '%s' (relPath='%s')\n", name.c_str(), rel.c_str());
        return;
    }
    boot_log("[Asset] getResourceAsStream OK: '%s' (%zu bytes)\n", name.c_str(), bytes.size());
    Bais* in = new Bais();
    in->cls = vm.mustClass("java/io/ByteArrayInputStream");
    in->kind = Kind::ByteArrayInput;
    in->buf = std::move(bytes);
    vm.track(in);
    result->ref = in;
}

const NativeRow kClassNatives[] = {
    {"java/lang/Class.getResourceAsStream:(Ljava/lang/String;)Ljava/io/InputStream;", Class_getResourceAsStream},
    {"java/lang/Class.getName:()Ljava/lang/String;", Class_getName},
};

}  // namespace

void registerClass(VM& vm) {
    addNatives(vm, kClassNatives);
}

}  // namespace vt
