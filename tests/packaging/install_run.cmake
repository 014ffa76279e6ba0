# Installs the build into a scratch prefix, checks the installed layout, and
# runs the installed program from an unrelated working directory: it must
# find the bundled demo by itself and run three frames.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/home)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(prefix ${WORK}/prefix)
foreach(f bin/vantorre
          share/vantorre/assets/META-INF/MANIFEST.MF
          share/vantorre/assets/ui/app_icon.rgba
          share/vantorre/assets/ui/font_osd.rgba
          share/vantorre/assets/lang/pt/t/ui.tdf
          share/applications/io.github.vantorre.Dare.desktop
          share/metainfo/io.github.vantorre.Dare.metainfo.xml
          share/icons/hicolor/128x128/apps/vantorre.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${prefix}/share/icons/hicolor/128x128/apps/vantorre.png png_head LIMIT 8 HEX)
if(NOT png_head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the icon is not a PNG file")
endif()

set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_DATA_HOME} ${WORK}/home/data)
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND ${prefix}/bin/vantorre --frames 3 WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
file(READ ${WORK}/elsewhere/vantorre_boot.log log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed program exited ${rc}:\n${log}\n${err}")
endif()
string(FIND "${log}" "[Init] Usando pasta de dados: ${prefix}/bin/../share/vantorre/assets\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "installed program did not use its own demo:\n${log}")
endif()
string(FIND "${log}" "[Test] Limite de 3 frames atingido" at)
if(at EQUAL -1)
  message(FATAL_ERROR "installed program did not run three frames:\n${log}")
endif()
# The interface font is found through the installed assets.
string(FIND "${log}" "ui_font.ttf nao encontrado" at)
if(NOT at EQUAL -1 AND EXISTS /usr/share/fonts/opentype/inter/Inter-SemiBold.otf)
  message(FATAL_ERROR "installed program did not find its interface font:\n${log}")
endif()
# The default language (Portuguese) is read from the installed language
# directory, not from the working directory. The demo reads its text tables
# on its game thread during its first frames, so this run is a longer one.
execute_process(COMMAND ${prefix}/bin/vantorre --frames 60 WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
file(READ ${WORK}/elsewhere/vantorre_boot.log log)
string(FIND "${log}" "[Lang] Interceptado asset localizado" at)
if(NOT rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "installed program did not read its translated texts (${rc}):\n${log}")
endif()
file(REMOVE_RECURSE ${WORK})
