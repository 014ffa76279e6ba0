# libFuzzer target over the cloud save's parsers (scripts/fuzz-cloud). Built
# only with VT_FUZZ=ON under clang; the sources are compiled into the target
# so the fuzzer instruments them.
set(VT_CLOUD_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_executable(vt_fuzz_cloudparsers
  ${CMAKE_CURRENT_LIST_DIR}/ParsersFuzz.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/JsonText.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Base64.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UtcTime.cpp ${CMAKE_CURRENT_SOURCE_DIR}/TokenFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BackupDocument.cpp ${CMAKE_CURRENT_SOURCE_DIR}/SaveSummary.cpp
  ${PROJECT_SOURCE_DIR}/src/midp/RmsFormat.cpp)
target_include_directories(vt_fuzz_cloudparsers PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                           ${PROJECT_SOURCE_DIR}/src/game ${PROJECT_SOURCE_DIR}/src/midp)
target_compile_options(vt_fuzz_cloudparsers PRIVATE ${VT_CLOUD_FUZZ_FLAGS})
target_link_options(vt_fuzz_cloudparsers PRIVATE -fsanitize=fuzzer,address,undefined)
