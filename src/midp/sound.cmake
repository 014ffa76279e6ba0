# Sound: the Standard MIDI File parser and song cursor (pure, no audio), and
# the SoundFont synthesiser that renders them through FluidSynth into
# SDL2_mixer's music hook.
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)

add_library(vt_smf STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Smf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmfSequencer.cpp)
target_include_directories(vt_smf PUBLIC ${CMAKE_CURRENT_LIST_DIR})

add_library(vt_midisynth STATIC ${CMAKE_CURRENT_LIST_DIR}/MidiSynth.cpp)
target_include_directories(vt_midisynth PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vt_midisynth
  PUBLIC vt_smf
  PRIVATE vt_assets vt_bootlog PkgConfig::FLUIDSYNTH PkgConfig::SDL2_MIXER PkgConfig::SDL2)

# libFuzzer target over the MIDI file parser and the sequencer's walk
# (scripts/fuzz-midi; VT_FUZZ is declared with the class-file target).
if(VT_FUZZ)
  add_executable(vt_fuzz_midi ${CMAKE_CURRENT_LIST_DIR}/fuzz/MidiFileFuzz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Smf.cpp ${CMAKE_CURRENT_LIST_DIR}/SmfSequencer.cpp)
  target_include_directories(vt_fuzz_midi PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_compile_options(vt_fuzz_midi PRIVATE -fsanitize=fuzzer,address,undefined
    -fno-sanitize-recover=undefined)
  target_link_options(vt_fuzz_midi PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
