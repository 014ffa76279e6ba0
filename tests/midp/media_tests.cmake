# Media players: the pure rules, the natives with the mixer open on SDL's
# dummy driver and closed, and a Java fixture through vt-exec.
vt_test(media_rules_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/media_rules_test.cpp LIBS vt_mediarules)

if(NOT TARGET PkgConfig::SDL2_MIXER)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
endif()
vt_test(media_natives_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/media_natives_test.cpp
  LIBS vt_midp PkgConfig::SDL2_MIXER PkgConfig::SDL2)
target_include_directories(media_natives_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/vm ${CMAKE_CURRENT_LIST_DIR})

# The fixture's standard output, less the synthesiser's own lines (they
# depend on whether a SoundFont is installed), must equal MediaFixture.out.
vt_java_classes(vt_media_fixtures OUTPUT_DIR media-classes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/media_fixture/MediaFixture.java)
get_target_property(VT_MEDIA_CLASSES vt_media_fixtures VT_CLASS_DIR)
add_test(NAME media_exec_MediaFixture
  COMMAND ${CMAKE_COMMAND}
    -DVT_EXEC=$<TARGET_FILE:vt-exec>
    -DCLASS=media/MediaFixture
    -DCLASS_DIR=${VT_MEDIA_CLASSES}
    -DEXPECTED_OUT=${CMAKE_CURRENT_LIST_DIR}/media_fixture/MediaFixture.out
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/media-exec
    -P ${CMAKE_CURRENT_LIST_DIR}/media_exec.cmake)
