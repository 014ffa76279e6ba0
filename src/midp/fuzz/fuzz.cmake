# libFuzzer targets over the image decoder and the record-store reader
# (scripts/fuzz-midp). Built only with VT_FUZZ=ON under clang; the sources
# are compiled into each target so the fuzzer instruments them.
set(VT_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

add_executable(vt_fuzz_imagedecode ${CMAKE_CURRENT_LIST_DIR}/ImageDecodeFuzz.cpp
               ${CMAKE_CURRENT_LIST_DIR}/StbImageBuild.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ImageDecode.cpp)
# The decoder is built from the packaged header (StbImageBuild.cpp) rather than
# linked from the uninstrumented library.
target_include_directories(vt_fuzz_imagedecode PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${STB_INCLUDE_DIRS})
target_compile_options(vt_fuzz_imagedecode PRIVATE ${VT_FUZZ_FLAGS})
# stb_image copies zero-length PNG chunks with memcpy(NULL, src, 0), which the
# nonnull check reports although nothing is read or written; the check stays
# on for our own code.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/StbImageBuild.cpp PROPERTIES
                            COMPILE_OPTIONS -fno-sanitize=nonnull-attribute)
target_link_options(vt_fuzz_imagedecode PRIVATE -fsanitize=fuzzer,address,undefined)

add_executable(vt_fuzz_rmsformat ${CMAKE_CURRENT_LIST_DIR}/RmsFormatFuzz.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/RmsFormat.cpp)
target_include_directories(vt_fuzz_rmsformat PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(vt_fuzz_rmsformat PRIVATE ${VT_FUZZ_FLAGS})
target_link_options(vt_fuzz_rmsformat PRIVATE -fsanitize=fuzzer,address,undefined)
