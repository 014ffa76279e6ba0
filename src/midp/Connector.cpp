// javax.microedition.io.Connector natives: the host has no network or SMS, so every connection fails.
#include "MidpLibrary.h"
#include "NativeSupport.h"

namespace vt {

namespace {

// open:(Ljava/lang/String;)Ljavax/microedition/io/Connection; -- always
// IOException, whatever the name (null included).
void Connector_open(VM& vm, Value* args, Value* result) {
    vm.throwNew("java/io/IOException", "Offline mode: network/SMS disabled");
}

const NativeRow kConnectorNatives[] = {
    {"javax/microedition/io/Connector.open:(Ljava/lang/String;)Ljavax/microedition/io/Connection;", Connector_open},
};

}  // namespace

void registerConnector(VM& vm) { addNatives(vm, kConnectorNatives); }

}  // namespace vt
