# Runs the program in a scratch working directory and checks its start-up
# output: --help/--version, the banner and data-directory lines of the boot
# log, and the warning for a given game directory without a manifest.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game/META-INF ${WORK}/nogame ${WORK}/home)
file(WRITE ${WORK}/game/META-INF/MANIFEST.MF "MIDlet-Name: Test\n")

function(expect_contains text needle what)
  string(FIND "${text}" "${needle}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "${what}: expected to find '${needle}' in:\n${text}")
  endif()
endfunction()

function(expect_lacks text needle what)
  string(FIND "${text}" "${needle}" pos)
  if(NOT pos EQUAL -1)
    message(FATAL_ERROR "${what}: did not expect '${needle}' in:\n${text}")
  endif()
endfunction()

set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_DATA_HOME} "")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)

execute_process(COMMAND ${PROGRAM} --version WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--version exited ${rc}")
endif()
expect_contains("${out}" "v1.0.18" "--version")

execute_process(COMMAND ${PROGRAM} --help WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--help exited ${rc}")
endif()
expect_contains("${out}" "--frames" "--help")

# A game given by absolute path is found and used.
execute_process(COMMAND ${PROGRAM} ${WORK}/game --frames 3 WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/vantorre_boot.log log)
expect_contains("${log}" "==================================================" "banner")
expect_contains("${log}" " Vantorre: Dare — Native Recomp" "banner")
expect_contains("${log}" "[Init] Usando pasta de dados: ${WORK}/game\n" "data dir")
expect_contains("${log}" "[Init] Modo de teste ativado: encerrar apos 3 quadros\n" "frame limit")
expect_lacks("${log}" "AVISO" "manifest warning")
expect_contains("${out}" "[Init] Usando pasta de dados:" "stdout mirrors the log")

# A directory without the MIDlet class ends as a fatal VM error.
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a game without rpg/RPGMainEx exited ${rc}, expected 2")
endif()
expect_contains("${err}" "[FATAL] classe não encontrada: rpg/RPGMainEx" "missing MIDlet")

# A given directory without a manifest is reported.
execute_process(COMMAND ${PROGRAM} ${WORK}/nogame WORKING_DIRECTORY ${WORK} OUTPUT_QUIET ERROR_QUIET)
file(READ ${WORK}/vantorre_boot.log log)
expect_contains("${log}" "[Init] Usando pasta de dados: ${WORK}/nogame\n" "data dir")
expect_contains("${log}" "MANIFEST.MF nao encontrado" "manifest warning")
expect_lacks("${log}" "Modo de teste" "no frame limit")

# Started from an unrelated directory, the program finds the demo game beside
# itself (build/assets) and runs it.
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
if(EXISTS ${program_dir}/assets/META-INF/MANIFEST.MF)
  execute_process(COMMAND ${PROGRAM} --frames 3 WORKING_DIRECTORY ${WORK}/nogame
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  file(READ ${WORK}/nogame/vantorre_boot.log log)
  expect_contains("${log}" "[Init] Usando pasta de dados: ${program_dir}/assets\n" "program-relative search")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the demo beside the program exited ${rc}:\n${log}")
  endif()
endif()

# A copy of the program with no game anywhere says so, names the places
# searched and how to pass a game directory, and exits 1.
file(MAKE_DIRECTORY ${WORK}/lonely)
file(COPY ${PROGRAM} DESTINATION ${WORK}/lonely)
get_filename_component(program_name ${PROGRAM} NAME)
execute_process(COMMAND ${WORK}/lonely/${program_name} --frames 3 WORKING_DIRECTORY ${WORK}/nogame
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
file(READ ${WORK}/nogame/vantorre_boot.log log)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "no game: exited ${rc}, expected 1\n${log}")
endif()
expect_contains("${log}" "[Init] Nenhum jogo encontrado. / No game found." "no game")
expect_contains("${log}" "[Init]   ../reference/extracted\n" "places searched")
expect_contains("${log}" "[Init]   ${WORK}/lonely/../share/vantorre/assets\n" "places searched")
expect_contains("${log}" "vantorre /path/to/game" "how to pass a game")
expect_lacks("${err}" "FATAL" "no VM error")
expect_lacks("${log}" "Inicializando VM" "no VM start")

# With no argument the candidates are searched: "assets" under the working
# directory holds a manifest.
file(MAKE_DIRECTORY ${WORK}/assets/META-INF)
file(WRITE ${WORK}/assets/META-INF/MANIFEST.MF "MIDlet-Name: Demo\n")
execute_process(COMMAND ${PROGRAM} WORKING_DIRECTORY ${WORK} OUTPUT_QUIET ERROR_QUIET)
file(READ ${WORK}/vantorre_boot.log log)
expect_contains("${log}" "[Init] Usando pasta de dados: assets\n" "candidate search")
