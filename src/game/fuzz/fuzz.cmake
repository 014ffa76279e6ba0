# libFuzzer target over the text-table and map-file readers
# (scripts/fuzz-gamedata). Built only with VT_FUZZ=ON under clang.
add_executable(vt_fuzz_gamedata ${CMAKE_CURRENT_LIST_DIR}/GameDataFuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/GameData.cpp)
target_include_directories(vt_fuzz_gamedata PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(vt_fuzz_gamedata PRIVATE -fsanitize=fuzzer,address,undefined
                       -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
target_link_options(vt_fuzz_gamedata PRIVATE -fsanitize=fuzzer,address,undefined)
