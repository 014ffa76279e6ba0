# Runs `vt-exec CLASS CLASS_DIR` for a fixture with game threads and checks
# its standard output against EXPECTED_OUT (cmake -P script).
#
# Before the comparison, addresses ("0x..." from %p in the thread log lines)
# become "PTR", and the two log lines a game thread writes without holding
# the interpreter lock ("[Thread] Iniciando ..." before it takes the lock,
# "[Thread] Thread secundária encerrada." after it gives it up for good) are
# taken out wherever they fall: their place among the other lines is up to
# the scheduler. Each must occur once per host thread created. Everything
# else is written under the lock, in an order the fixture fixes.
if(NOT DEFINED EXPECT_STATUS)
  set(EXPECT_STATUS 0)
endif()
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${VT_EXEC} ${CLASS} ${CLASS_DIR}
  WORKING_DIRECTORY ${WORK_DIR}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status
  TIMEOUT 60)

function(take_out text var count_var)
  string(LENGTH "${${var}}" before)
  string(REPLACE "${text}\n" "" stripped "${${var}}")
  string(LENGTH "${stripped}" after)
  string(LENGTH "${text}\n" len)
  math(EXPR n "(${before} - ${after}) / ${len}")
  set(${var} "${stripped}" PARENT_SCOPE)
  set(${count_var} ${n} PARENT_SCOPE)
endfunction()

set(failures "")
string(REGEX MATCHALL "\\[startThread\\] Thread SDL criada e desanexada com sucesso!" created "${out}")
list(LENGTH created created)
take_out("[Thread] Iniciando execução de thread secundária J2ME..." out began)
take_out("[Thread] Thread secundária encerrada." out ended)
if(NOT began EQUAL created OR NOT ended EQUAL created)
  string(APPEND failures "${created} threads created, ${began} began, ${ended} ended\n")
endif()
string(REGEX REPLACE "0x[0-9a-f]+" "PTR" out "${out}")

file(READ ${EXPECTED_OUT} expected)
if(NOT out STREQUAL expected)
  string(REPLACE "/" "_" stem ${CLASS})
  set(actual ${WORK_DIR}/${stem}.actual)
  file(WRITE ${actual} "${out}")
  execute_process(COMMAND diff -u ${EXPECTED_OUT} ${actual} OUTPUT_VARIABLE diff)
  string(APPEND failures "standard output differs:\n${diff}\n")
endif()
if(NOT status STREQUAL EXPECT_STATUS)
  string(APPEND failures "exit status ${status}, expected ${EXPECT_STATUS}\n")
endif()
if(failures)
  message(FATAL_ERROR "${CLASS}:\n${failures}standard error was:\n${err}")
endif()
