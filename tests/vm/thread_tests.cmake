# Thread, monitor and collector tests (included from tests/vm/CMakeLists.txt).
#
# Java fixtures under fixtures/threads run through vt-exec with game threads;
# RunThreadExec.cmake compares their output with fixtures/threads/expected
# once the lines whose place depends on the scheduler are set aside. The
# GoogleTest cases hold the VM in hand: the lock protocol, collections while
# a game thread sleeps, bounded memory over long allocation, the live set.

vt_java_classes(vt_thread_fixtures OUTPUT_DIR thread-classes
  SOURCES
    fixtures/threads/threads/ClassInit.java
    fixtures/threads/threads/GcProbe.java
    fixtures/threads/threads/Interleave.java
    fixtures/threads/threads/Monitors.java
    fixtures/threads/threads/StackRoots.java
    fixtures/threads/threads/StartTwice.java
    fixtures/threads/threads/TimedWait.java
    fixtures/threads/threads/Uncaught.java
    fixtures/threads/threads/WaitNotify.java)
get_target_property(VT_THREAD_CLASSES vt_thread_fixtures VT_CLASS_DIR)

set(VT_THREAD_EXPECTED ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/threads/expected)
foreach(name ClassInit Interleave Monitors StackRoots StartTwice TimedWait Uncaught WaitNotify)
  add_test(NAME thread_exec_${name}
    COMMAND ${CMAKE_COMMAND}
      -DVT_EXEC=$<TARGET_FILE:vt-exec>
      -DCLASS=threads/${name}
      -DCLASS_DIR=${VT_THREAD_CLASSES}
      -DEXPECTED_OUT=${VT_THREAD_EXPECTED}/${name}.out
      -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/thread-exec
      -P ${CMAKE_CURRENT_SOURCE_DIR}/RunThreadExec.cmake)
  set_tests_properties(thread_exec_${name} PROPERTIES TIMEOUT 90)
endforeach()

vt_test(vm_thread_test
  SOURCES ThreadLockTest.cpp ThreadGcTest.cpp PtrSetBlocksTest.cpp
  LIBS vt_vm vt_cldc vt_midp)
target_compile_definitions(vm_thread_test PRIVATE VT_THREAD_CLASSES="${VT_THREAD_CLASSES}")
add_dependencies(vm_thread_test vt_thread_fixtures)
