# Runs `vt-exec CLASS CLASS_DIR` (cmake -P script) and compares its standard
# output with EXPECTED_OUT after dropping the lines that start with
# "[MidiSynth]"; the exit status must be 0. On a mismatch the filtered output
# is left in WORK_DIR and a diff is printed.
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${VT_EXEC} ${CLASS} ${CLASS_DIR}
  WORKING_DIRECTORY ${WORK_DIR}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)

string(REGEX REPLACE "\n\\[MidiSynth\\][^\n]*" "" out "\n${out}")
string(SUBSTRING "${out}" 1 -1 out)
file(READ ${EXPECTED_OUT} expected)
set(failures "")
if(NOT out STREQUAL expected)
  set(actual ${WORK_DIR}/MediaFixture.actual)
  file(WRITE ${actual} "${out}")
  execute_process(COMMAND diff -u ${EXPECTED_OUT} ${actual} OUTPUT_VARIABLE diff)
  string(APPEND failures "standard output differs:\n${diff}\n")
endif()
if(NOT status STREQUAL "0")
  string(APPEND failures "exit status ${status}, expected 0\n")
endif()
if(failures)
  message(FATAL_ERROR "${CLASS}:\n${failures}standard error was:\n${err}")
endif()
