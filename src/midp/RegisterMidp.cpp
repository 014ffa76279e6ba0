// VM::registerMidp: binds the MIDP profile's natives after the core library's.
#include "MidpLibrary.h"
#include "VM.h"

namespace vt {

void VM::registerMidp() { registerMidpLibrary(*this); }

}  // namespace vt
