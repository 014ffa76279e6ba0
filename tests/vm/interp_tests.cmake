# Interpreter tests (included from tests/vm/CMakeLists.txt).
#
# Java fixtures under fixtures/interp run through vt-exec; their standard
# output must equal fixtures/interp/expected/<Name>.out. For the fixtures
# that a full JVM runs the same way, those files are what `java` prints for
# the same class files. The GoogleTest cases cover what a Java source cannot
# express (hand-assembled bytecode) or what needs the VM in hand.

vt_java_classes(vt_interp_fixtures OUTPUT_DIR interp-classes
  SOURCES
    fixtures/interp/interp/Arith.java
    fixtures/interp/interp/Arrays.java
    fixtures/interp/interp/CallSites.java
    fixtures/interp/interp/Churn.java
    fixtures/interp/interp/Control.java
    fixtures/interp/interp/Departures.java
    fixtures/interp/interp/Exc.java
    fixtures/interp/interp/FloatOp.java
    fixtures/interp/interp/Fused.java
    fixtures/interp/interp/Growth.java
    fixtures/interp/interp/HostFail.java
    fixtures/interp/interp/Init.java
    fixtures/interp/interp/NativeSubclass.java
    fixtures/interp/interp/Objects.java
    fixtures/interp/interp/Overflow.java
    fixtures/interp/interp/Throws.java)
get_target_property(VT_INTERP_CLASSES vt_interp_fixtures VT_CLASS_DIR)

# The game-hook stand-ins (bs, di, g, rpg/a) live in the default package of
# a class directory of their own.
vt_java_classes(vt_interp_hook_fixtures OUTPUT_DIR interp-hook-classes
  SOURCES
    fixtures/interp/hooks/HookMain.java
    fixtures/interp/hooks/bs.java
    fixtures/interp/hooks/di.java
    fixtures/interp/hooks/g.java
    fixtures/interp/hooks/rpg/a.java)
get_target_property(VT_INTERP_HOOK_CLASSES vt_interp_hook_fixtures VT_CLASS_DIR)

set(VT_INTERP_EXPECTED ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/interp/expected)

# vt_exec_test(<Name> <class> <class dir> [STATUS <n>])
function(vt_exec_test name class dir)
  cmake_parse_arguments(X "" "STATUS" "" ${ARGN})
  if(NOT DEFINED X_STATUS)
    set(X_STATUS 0)
  endif()
  set(err_file "")
  if(EXISTS ${VT_INTERP_EXPECTED}/${name}.err)
    set(err_file ${VT_INTERP_EXPECTED}/${name}.err)
  endif()
  add_test(NAME interp_exec_${name}
    COMMAND ${CMAKE_COMMAND}
      -DVT_EXEC=$<TARGET_FILE:vt-exec>
      -DCLASS=${class}
      -DCLASS_DIR=${dir}
      -DEXPECTED_OUT=${VT_INTERP_EXPECTED}/${name}.out
      -DEXPECTED_ERR=${err_file}
      -DEXPECT_STATUS=${X_STATUS}
      -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/interp-exec
      -P ${CMAKE_CURRENT_SOURCE_DIR}/RunVtExec.cmake)
endfunction()

vt_exec_test(Arith interp/Arith ${VT_INTERP_CLASSES})
vt_exec_test(Arrays interp/Arrays ${VT_INTERP_CLASSES})
vt_exec_test(CallSites interp/CallSites ${VT_INTERP_CLASSES})
vt_exec_test(Control interp/Control ${VT_INTERP_CLASSES})
vt_exec_test(Departures interp/Departures ${VT_INTERP_CLASSES})
vt_exec_test(Exc interp.Exc ${VT_INTERP_CLASSES})  # the dotted form of the name
vt_exec_test(FloatOp interp/FloatOp ${VT_INTERP_CLASSES} STATUS 2)
vt_exec_test(Fused interp/Fused ${VT_INTERP_CLASSES})
vt_exec_test(Init interp/Init ${VT_INTERP_CLASSES})
vt_exec_test(Objects interp/Objects ${VT_INTERP_CLASSES})
vt_exec_test(Overflow interp/Overflow ${VT_INTERP_CLASSES} STATUS 1)
vt_exec_test(HookMain HookMain ${VT_INTERP_HOOK_CLASSES})

# vt-exec itself: a missing class and a class without main are start-up
# failures (status 1).
add_test(NAME interp_exec_missing_class COMMAND vt-exec interp/NoSuchClass ${VT_INTERP_CLASSES})
set_tests_properties(interp_exec_missing_class PROPERTIES WILL_FAIL TRUE)
add_test(NAME interp_exec_no_main COMMAND vt-exec g ${VT_INTERP_HOOK_CLASSES})
set_tests_properties(interp_exec_no_main PROPERTIES WILL_FAIL TRUE)

# GoogleTest: run-time errors, collections under interpreter frames, hooks,
# host calls and fatal exits over the fixtures above; hand-assembled bytecode;
# VM start-up.
vt_test(vm_interp_test
  SOURCES InterpTest.cpp InterpBytecodeTest.cpp ClassBuilder.cpp VMInitTest.cpp
  LIBS vt_vm vt_cldc vt_midp)
target_compile_definitions(vm_interp_test PRIVATE
  VT_INTERP_CLASSES="${VT_INTERP_CLASSES}"
  VT_INTERP_HOOK_CLASSES="${VT_INTERP_HOOK_CLASSES}")
add_dependencies(vm_interp_test vt_interp_fixtures vt_interp_hook_fixtures)
