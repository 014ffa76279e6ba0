# Test driver: compiles one bad fixture directory with ecj and expects RefCheck to report exactly the expected lines.
#
# Variables: ECJ, JAVA, REFCHECK, API_DIR, FIXTURE_DIR (its *.java and expected.txt),
# WORK_DIR, and BOOTCLASSPATH (empty: compile against the JDK's own library).

file(GLOB sources ${FIXTURE_DIR}/*.java)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(boot)
if(BOOTCLASSPATH)
  set(boot -bootclasspath ${BOOTCLASSPATH})
endif()
execute_process(
  COMMAND ${ECJ} -source 1.3 -target cldc1.1 -encoding UTF-8 -nowarn ${boot} -d ${WORK_DIR} ${sources}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ecj failed on ${FIXTURE_DIR}:\n${out}")
endif()

execute_process(
  COMMAND ${JAVA} ${REFCHECK} ${API_DIR} ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "RefCheck exited with ${rc}, expected 1:\n${out}")
endif()

# RefCheck prints its findings sorted, one per line; expected.txt lists them the same way.
file(READ ${FIXTURE_DIR}/expected.txt expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "RefCheck reported:\n${out}expected:\n${expected}")
endif()
