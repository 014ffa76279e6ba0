// Registration of the core class library's natives (java.lang, java.util, java.io).
#pragma once

namespace vt {

class VM;

// One register function per Java class; each inserts its file's native
// table into the VM. Listed in catalogue order.
void registerObject(VM& vm);
void registerClass(VM& vm);
void registerString(VM& vm);
void registerStringBuffer(VM& vm);
void registerSystem(VM& vm);
void registerMath(VM& vm);
void registerInteger(VM& vm);
void registerRuntime(VM& vm);
void registerThread(VM& vm);
void registerThrowable(VM& vm);   // also the Exception, IOException and RuntimeException constructors
void registerPrintStream(VM& vm);
void registerRandom(VM& vm);
void registerVector(VM& vm);
void registerVectorEnumeration(VM& vm);
void registerHashtable(VM& vm);
void registerByteArrayInputStream(VM& vm);
void registerByteArrayOutputStream(VM& vm);
void registerDataInputStream(VM& vm);
void registerDataOutputStream(VM& vm);
void registerInputStream(VM& vm);
void registerOutputStream(VM& vm);

// All of the above, in that order: the library part of VM::registerNatives,
// which runs it after the keys of game class "f" and before the other game
// overrides.
void registerCoreLibrary(VM& vm);

// Whether a Display exists and has a current Displayable; Thread.sleep
// shortens frame delays only then. Set by the MIDP display code; null
// (tests, tools) counts as no display.
extern bool (*g_displayShown)();

}  // namespace vt
