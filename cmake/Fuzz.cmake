# libFuzzer targets: every tests/fuzz/fuzz_<name>.cpp defines LLVMFuzzerTestOneInput and becomes
# the program fuzz/fuzz_<name>. The formats library carries the same coverage instrumentation and
# sanitizers; only the fuzz targets link libFuzzer itself. `cmake --build <dir> --target fuzz`
# builds them all and the art they start from; scripts/fuzz.sh runs them.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ORVANE_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()
set(FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
  -D_GLIBCXX_ASSERTIONS)
target_compile_options(platform_formats PRIVATE ${FUZZ_FLAGS})
target_link_options(platform_formats INTERFACE -fsanitize=address,undefined)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
add_custom_target(fuzz)
add_dependencies(fuzz assets)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_include_directories(${name} SYSTEM PRIVATE ${STB_INCLUDE_DIR} ${TINYGLTF_INCLUDE_DIR})
  target_link_libraries(${name} PRIVATE platform_formats)
  target_compile_options(${name} PRIVATE ${FUZZ_FLAGS} ${ORVANE_WARNINGS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz ${name})
endforeach()
