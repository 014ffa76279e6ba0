# Java toolchain: compiles game-side Java sources to CLDC 1.1 class files against the host API stubs.
#
# Class files are built with ecj for source level 1.3 and target cldc1.1: class
# file version 45.3 with StackMap attributes, string concatenation through
# StringBuffer, and no jsr/ret. The bootclasspath is the stub classes built by
# the vt_java_api target (java/CMakeLists.txt), so code that compiles can only
# name classes and methods the host provides; RefCheck then catches what the
# compiler emits on its own (for example StringBuffer.append(J)).

find_program(VT_ECJ ecj REQUIRED)
find_program(VT_JAVA java REQUIRED)

set(VT_ECJ_FLAGS -source 1.3 -target cldc1.1 -encoding UTF-8 -nowarn)
set(VT_JAVA_API_DIR ${CMAKE_BINARY_DIR}/java/api-classes)
set(VT_JAVA_API_STAMP ${CMAKE_BINARY_DIR}/java/api-classes.stamp)
# One native key per line for every method the stubs provide (written by vt_java_api).
set(VT_JAVA_API_KEYS ${CMAKE_BINARY_DIR}/java/api-keys.txt)
set(VT_JAVA_REFCHECK ${CMAKE_SOURCE_DIR}/tools/javacheck/RefCheck.java)

# vt_java_classes(<target> OUTPUT_DIR <dir> SOURCES <files...>)
#
# Adds the build target <target>, which compiles SOURCES (relative paths are
# taken from the calling directory) into the class directory OUTPUT_DIR and
# then runs RefCheck on it; a reference the host does not provide fails the
# build. The directory is emptied before each compile, so it holds exactly the
# classes of SOURCES. The step re-runs when a source, a stub or RefCheck changes.
function(vt_java_classes target)
  cmake_parse_arguments(J "" "OUTPUT_DIR" "SOURCES" ${ARGN})
  if(NOT J_OUTPUT_DIR OR NOT J_SOURCES OR J_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vt_java_classes(${target} OUTPUT_DIR <dir> SOURCES <files...>)")
  endif()
  set(sources)
  foreach(src IN LISTS J_SOURCES)
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${abs})
  endforeach()
  get_filename_component(outdir ${J_OUTPUT_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)

  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${outdir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${VT_ECJ} ${VT_ECJ_FLAGS} -bootclasspath ${VT_JAVA_API_DIR} -d ${outdir} ${sources}
    COMMAND ${VT_JAVA} ${VT_JAVA_REFCHECK} ${VT_JAVA_API_DIR} ${outdir}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${VT_JAVA_API_STAMP} ${VT_JAVA_REFCHECK}
    COMMENT "Compiling Java classes for ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
  add_dependencies(${target} vt_java_api)
  set_target_properties(${target} PROPERTIES VT_CLASS_DIR ${outdir})
endfunction()
