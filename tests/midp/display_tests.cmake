# Display, Canvas, MIDlet and Connector: the natives on a hand-made VM, key
# delivery from the input layer on a Java fixture, and a Java fixture
# through vt-exec.
vt_test(display_natives_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_natives_test.cpp LIBS vt_midp)
target_include_directories(display_natives_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/vm)

# The class directory doubles as the game directory: the manifest is copied
# next to the classes, where VM::init looks for it.
vt_java_classes(vt_display_fixtures OUTPUT_DIR display-classes
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/display_fixture/midp/DisplayFixture.java
    ${CMAKE_CURRENT_LIST_DIR}/display_fixture/KeyCanvas.java
    ${CMAKE_CURRENT_LIST_DIR}/display_fixture/di.java)
get_target_property(VT_DISPLAY_CLASSES vt_display_fixtures VT_CLASS_DIR)
add_custom_command(TARGET vt_display_fixtures POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/display_fixture/META-INF
          ${VT_DISPLAY_CLASSES}/META-INF)

vt_test(display_keys_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_keys_test.cpp LIBS vt_platform)
target_compile_definitions(display_keys_test PRIVATE VT_DISPLAY_CLASSES="${VT_DISPLAY_CLASSES}")
add_dependencies(display_keys_test vt_display_fixtures)

# notifyDestroyed ends the run with status 0 before the fixture's last line.
add_test(NAME display_exec_DisplayFixture
  COMMAND ${CMAKE_COMMAND}
    -DVT_EXEC=$<TARGET_FILE:vt-exec>
    -DCLASS=midp/DisplayFixture
    -DCLASS_DIR=${VT_DISPLAY_CLASSES}
    -DEXPECTED_OUT=${CMAKE_CURRENT_LIST_DIR}/display_fixture/DisplayFixture.out
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/display-exec
    -P ${CMAKE_SOURCE_DIR}/tests/vm/RunVtExec.cmake)
