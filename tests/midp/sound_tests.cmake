# Sound: MIDI file parser and song cursor (pure), and the FluidSynth
# synthesiser rendered through its music hook with Debian's SoundFont.
vt_test(sound_smf_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sound_smf_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_sequencer_test.cpp
  LIBS vt_smf)
# The device test opens SDL2_mixer itself.
if(NOT TARGET PkgConfig::SDL2_MIXER)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
endif()
vt_test(sound_synth_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound_synth_test.cpp LIBS vt_midisynth PkgConfig::SDL2_MIXER PkgConfig::SDL2)
