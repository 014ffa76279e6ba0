# Runs `vt-exec CLASS CLASS_DIR` and checks what it did (cmake -P script):
#   - standard output equals the file EXPECTED_OUT,
#   - the exit status equals EXPECT_STATUS (0 when not given),
#   - every line of the file EXPECTED_ERR (when given) occurs in standard error.
# On a mismatch the actual output is left in WORK_DIR and a diff is printed.
if(NOT DEFINED EXPECT_STATUS)
  set(EXPECT_STATUS 0)
endif()
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${VT_EXEC} ${CLASS} ${CLASS_DIR}
  WORKING_DIRECTORY ${WORK_DIR}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)

set(failures "")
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
if(EXPECTED_ERR)
  file(STRINGS ${EXPECTED_ERR} lines ENCODING UTF-8)
  foreach(line IN LISTS lines)
    string(FIND "${err}" "${line}" at)
    if(at EQUAL -1)
      string(APPEND failures "standard error lacks: ${line}\n")
    endif()
  endforeach()
endif()
if(failures)
  message(FATAL_ERROR "${CLASS}:\n${failures}standard error was:\n${err}")
endif()
