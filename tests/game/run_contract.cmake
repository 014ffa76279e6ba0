# Runs the contract game under the program with a settings file selecting
# the 16:9 mode: the first frame already shows the widescreen values.
# Inputs: PROGRAM, GAME (the contract game's directory), WORK (scratch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data/vantorre_zare)
file(WRITE ${WORK}/data/vantorre_zare/vt_settings.ini
     "[Video]\nbezel_mode=0\ntarget_fps=30\naspect_mode=2\nfullscreen=0\n[Localization]\nlanguage=en\n")
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND ${PROGRAM} --frames 2 ${GAME} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
file(REMOVE_RECURSE ${WORK})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\n--- stdout:\n${out}\n--- stderr:\n${err}")
endif()
# The canvas prints its values on its first paint and whenever they change:
# the first line it prints is already the wide one.
string(REGEX MATCH "\\[contract\\] W=[^\n]*" first "${out}")
set(want "[contract] W=568 rpg/a.c=284 bs.l=276 bs.k=287 bs.m=143 rpg/f.d=73 rpg/d.i=542 di.a=1164 di.c=2164 lang=Options msg=Gold")
if(NOT first STREQUAL want)
  message(FATAL_ERROR "first painted values:\n  ${first}\nexpected:\n  ${want}\n--- stdout:\n${out}")
endif()
foreach(line "[Viewport] rpg/a.c:I (120 -> 284)" "[Viewport] cm offscreen ImageObj redimensionado para 568x320"
        "[Viewport] df.var_cg_a redimensionado para 568x37 com sucesso!")
  string(FIND "${out}" "${line}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "stdout lacks '${line}'\n--- stdout:\n${out}")
  endif()
endforeach()
