# Interpreter, start-up, natives and threads sources of vt_vm.
set(VT_VM_INTERP_SOURCES
  Exceptions.cpp
  Fuse.cpp
  Interpreter.cpp
  InterpreterObjects.cpp
  InterpreterResolve.cpp
  Invoke.cpp
  Manifest.cpp
  Natives.cpp
  Threads.cpp
  VMInit.cpp
)
