# Media players (javax.microedition.media): the pure rules as a library of
# their own for their unit test, and the Manager/Player/VolumeControl
# natives in vt_midp, which play through SDL2_mixer and MidiSynth.
add_library(vt_mediarules STATIC ${CMAKE_CURRENT_LIST_DIR}/MediaRules.cpp)
target_include_directories(vt_mediarules PUBLIC ${CMAKE_CURRENT_LIST_DIR})

target_sources(vt_midp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VolumeControl.cpp)
target_link_libraries(vt_midp PUBLIC vt_mediarules vt_midisynth PkgConfig::SDL2_MIXER PkgConfig::SDL2)
